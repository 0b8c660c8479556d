/*
 * Adds the rows for backup archives, password hashes, stored passwords and the device id. Small
 * local functions fill in the data folder and turn the pages' flags into enum values before
 * calling the services. The database is reached through the Services on each call, but the secret
 * store is bound as a plain pointer while the table is built, so it has to be in place before that
 * and must not be replaced while the rows are in use.
 */
#include "commands/answer_records.hpp"
#include "commands/dispatcher.hpp"
#include "storage/data_folder.hpp"
#include "platform/secrets.hpp"
#include "services/backup/backup_archive.hpp"
#include "services/backup/backup_json.hpp"
#include "services/backup/backup_list.hpp"
#include "services/backup/pool_restore.hpp"
#include "services/protection/device_id.hpp"
#include "services/protection/password_hash.hpp"
#include "services/protection/stored_passwords.hpp"

namespace corvanta::commands {

namespace {

Result<std::string> create_backup(bool include_images)
{
    return backup::create_backup_zip(storage::get_data_dir(), include_images ? backup::ImageInclusion::Include : backup::ImageInclusion::Exclude);
}

ReplyAs<backup::BackupList> list_backups()
{
    // The dumped text is already JSON. Returned as a plain string it would be encoded once more,
    // and the page would get one quoted text in place of an object; ReplyAs passes it through
    // unchanged and still names its type.
    return reply_as<backup::BackupList>(backup::to_json(backup::list_backups(storage::get_data_dir())).dump());
}

ReplyAs<backup::DataPaths> get_data_paths()
{
    return reply_as<backup::DataPaths>(backup::to_json(backup::get_data_paths(storage::get_data_dir())).dump());
}

Result<std::string> restore_backup(db::Database& database, const std::string& path, bool pre_restore)
{
    return backup::restore_into_data_folder(database, path, pre_restore ? backup::PreRestoreBackup::Create : backup::PreRestoreBackup::Skip);
}

// The backup:: qualifier is needed: without it the name would find this function and call itself
// without end. The same holds for get_device_id below.
Result<std::string> delete_backup(const std::string& path) { return backup::delete_backup(path); }

Result<std::string> hash_password(const std::string& password) { return protection::bcrypt_hash_password(password); }

// The outcome and a failure reach the page by different ways: the bool resolves as true or false,
// an error rejects the call.
Result<bool> verify_password(const std::string& password, const std::string& hash) { return protection::bcrypt_verify_password(password, hash); }

Result<std::string> get_device_id() { return protection::get_device_id(); }

}

void add_backup_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    // The store outlives the dispatcher; each row binds it.
    auto with_secrets = [store = services.secrets.get()](auto body) {
        // Puts the store in front of the page's arguments: a call with name and password becomes
        // body(store, name, password), so each wrapped function must take the store first.
        return [store, body](auto&&... args) { return body(*store, std::forward<decltype(args)>(args)...); };
    };
    using Text = Arg<std::string>;
    // Arguments are paired with parameters by position, not by key. Swapping the two Text entries
    // of verify_password would still compile, yet hand the hash over as the password.
    table.insert(table.end(), {
        { "create_backup", async, adapter(create_backup, Arg<bool> { "includeImages" }) },
        { "list_backups", async, adapter(list_backups) },
        { "restore_backup", async, adapter([&services](const std::string& path, bool pre_restore) {
            // The database pointer is followed at this point, so it must be set by the time a
            // restore is called.
            return restore_backup(*services.database, path, pre_restore);
        }, PathArg { "backupPath" }, Arg<bool> { "createPreRestoreBackup" }) },
        { "delete_backup", async, adapter(delete_backup, PathArg { "backupPath" }) },
        { "hash_password", async, adapter(hash_password, Text { "password" }) },
        { "verify_password", async, adapter(verify_password, Text { "password" }, Text { "hash" }) },
        { "get_data_paths", async, adapter(get_data_paths) },
        { "store_os_password", sync, adapter(with_secrets(protection::store_os_password), Text { "name" }, Text { "password" }) },
        { "get_stored_os_password", sync, adapter(with_secrets(protection::get_stored_os_password), Text { "name" }) },
        // Hashing and the store's wait must never freeze the windows.
        { "verify_os_password", async, adapter(with_secrets([](platform::SecretStore& store, const std::string& name, const std::string& password) {
            return protection::verify_os_password(store, name, password);
        }), Text { "name" }, Text { "password" }) },
        { "delete_os_password", sync, adapter(with_secrets(protection::delete_os_password), Text { "name" }) },
        { "get_device_id", sync, adapter(get_device_id) },
    });
}

}
