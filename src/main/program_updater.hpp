#pragma once
// The updater of this executable, from the update server and key it was
// built with; empty (updates off) when either is missing.
#include <memory>

namespace corvanta::updates {
class Updater;
}

namespace corvanta::startup {

std::shared_ptr<updates::Updater> make_program_updater();

}
