/*
 * Stores, reads and erases per-account secrets with libsecret's synchronous calls, so a caller
 * waits until the service has replied. All three operations find an item by the same pair of
 * attributes, the fixed service name and the account. GLib errors are turned into a SecretError,
 * while a missing item, which libsecret reports without an error, becomes NoEntry.
 */
#include "platform/linux/libsecret_secrets.hpp"

#include <libsecret/secret.h>

namespace corvanta::platform {

namespace {

const SecretSchema* corvanta_schema()
{
    // Static because libsecret gets a pointer to it. The flag leaves the schema name out of
    // lookups, so items match on the two attributes alone. The null name ends the attribute list.
    static const SecretSchema schema = {
        "org.freedesktop.Secret.Generic",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// A missing session bus or secret service shows up as a D-Bus or I/O error.
SecretError take_error(GError* error)
{
    bool unreachable = error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR;
    // The message is copied into the result before the error that owns it is freed.
    SecretError result { unreachable ? SecretError::Kind::Unreachable : SecretError::Kind::Failure, error->message };
    g_error_free(error);
    return result;
}

class LibsecretStore final : public SecretStore {
public:
    SecretResult<void> write(std::string_view account, std::string_view secret) override
    {
        // The views need not end in a null character, which the C calls rely on, so they are
        // copied into strings.
        std::string name(account), text(secret);
        std::string label = std::string(secret_service_name) + ": " + name;
        std::string service(secret_service_name);
        GError* error = nullptr;
        // An item with the same attributes is replaced, so writing an account twice keeps the
        // later secret. The final null ends the attribute arguments.
        secret_password_store_sync(corvanta_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr, &error,
            "service", service.c_str(), "account", name.c_str(), nullptr);
        if (error)
            return std::unexpected(take_error(error));
        return {};
    }

    SecretResult<std::string> read(std::string_view account) override
    {
        std::string name(account), service(secret_service_name);
        GError* error = nullptr;
        // The binary lookup returns the bytes with their length, so content that is not text can
        // be told apart from a missing item.
        SecretValue* value = secret_password_lookup_binary_sync(corvanta_schema(), nullptr, &error,
            "service", service.c_str(), "account", name.c_str(), nullptr);
        if (error)
            return std::unexpected(take_error(error));
        if (!value)
            return std::unexpected(SecretError { SecretError::Kind::NoEntry, {} });
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        // The bytes belong to the value, so they are copied before it is released.
        std::string secret(bytes, length);
        secret_value_unref(value);
        if (!g_utf8_validate(secret.data(), gssize(secret.size()), nullptr))
            return std::unexpected(SecretError { SecretError::Kind::NotText, {} });
        return secret;
    }

    SecretResult<void> erase(std::string_view account) override
    {
        std::string name(account), service(secret_service_name);
        GError* error = nullptr;
        gboolean removed = secret_password_clear_sync(corvanta_schema(), nullptr, &error,
            "service", service.c_str(), "account", name.c_str(), nullptr);
        if (error)
            return std::unexpected(take_error(error));
        // False without an error means that nothing matched.
        if (!removed)
            return std::unexpected(SecretError { SecretError::Kind::NoEntry, {} });
        return {};
    }
};

}

std::unique_ptr<SecretStore> make_libsecret_store()
{
    return std::make_unique<LibsecretStore>();
}

}
