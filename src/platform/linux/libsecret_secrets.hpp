#pragma once
// The secret store on the Secret Service through libsecret: one item per
// account with the attributes "service" ("Corvanta Application") and "account".
#include "platform/secrets.hpp"

#include <memory>

namespace corvanta::platform {

std::unique_ptr<SecretStore> make_libsecret_store();

}
