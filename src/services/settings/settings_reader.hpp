#pragma once
// The settings as a subsystem sees them: a snapshot to read and rows to
// write. The program hands its store through `SettingsSlot`; tests hand a map.
#include "services/settings/app_settings.hpp"

#include <atomic>
#include <string_view>

namespace corvanta::settings {

class SettingsReader {
public:
    virtual ~SettingsReader() = default;

    // The current settings; null while the store is not loaded.
    virtual SettingsSnapshot snapshot() const = 0;

    // A copy of them; empty while the store is not loaded.
    SettingsMap current() const;
    // One row; none while the store is not loaded or when it is absent.
    std::optional<models::Setting> find(std::string_view name) const;
};

class SettingsAccess : public SettingsReader {
public:
    // Writes the rows in one transaction; fails while the store is not loaded.
    virtual Status save(std::span<const models::Setting> rows) = 0;
};

// The program's settings store, filled once by the set-up step; any thread.
class SettingsSlot final : public SettingsAccess {
public:
    void set(std::shared_ptr<AppSettings> store) { m_store.store(std::move(store)); }
    std::shared_ptr<AppSettings> get() const { return m_store.load(); }

    SettingsSnapshot snapshot() const override;
    Status save(std::span<const models::Setting> rows) override;

private:
    std::atomic<std::shared_ptr<AppSettings>> m_store;
};

}
