/*
 * Checks how passwords are kept in a secret store, using an in-memory fake in place of the
 * platform's. Storing hashes the password, reading returns the hash, and verifying reads it, waits
 * and compares. The wait is passed in and merely recorded, so tests can assert both its length and
 * that early failures skip it. Fake hooks plant raw values or make the store fail, to reach errors
 * that normal storing would not produce.
 */
#include "platform/fake/fake_secrets.hpp"
#include "services/protection/password_hash.hpp"
#include "services/protection/stored_passwords.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace corvanta::protection;
using corvanta::platform::FakeSecretStore;
using corvanta::platform::SecretError;

namespace {

constexpr const char* name = "screenLockRecoveryPassword";

struct StoredPasswords : ::testing::Test {
    FakeSecretStore store;
    std::vector<std::chrono::milliseconds> waits;
    // Stands in for a real sleep: it notes the requested duration and returns at once. It captures
    // this, so it is tied to the fixture's waits.
    Wait record = [this](std::chrono::milliseconds duration) { waits.push_back(duration); };
};

}

TEST_F(StoredPasswords, KeepsOnlyTheHashAndVerifiesAfterTheDelay)
{
    ASSERT_TRUE(store_os_password(store, name, "recovery words"));
    auto stored = get_stored_os_password(store, name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->substr(0, 7), "$2b$12$");
    EXPECT_EQ(stored->find("recovery"), std::string::npos);
    EXPECT_EQ(verify_os_password(store, name, "recovery words", record), true);
    EXPECT_EQ(verify_os_password(store, name, "wrong words", record), false);
    // One wait of two seconds per verification, with the right password and the wrong one alike.
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds> { std::chrono::seconds(2), std::chrono::seconds(2) }));
}

TEST_F(StoredPasswords, StoringAgainReplacesTheHash)
{
    ASSERT_TRUE(store_os_password(store, name, "first"));
    ASSERT_TRUE(store_os_password(store, name, "second"));
    // One entry remains, so the second store overwrote the first instead of adding to it.
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(bcrypt_verify_password("second", *get_stored_os_password(store, name)), true);
    EXPECT_EQ(bcrypt_verify_password("first", *get_stored_os_password(store, name)), false);
}

TEST_F(StoredPasswords, MissingEntryIsRefusedAtOnceAndDeletingItIsFine)
{
    EXPECT_EQ(verify_os_password(store, name, "x", record).error().message, "No matching entry found in secure storage");
    // Without an entry there is nothing to compare, and the call returns before the delay.
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(get_stored_os_password(store, name).error().message, "No matching entry found in secure storage");
    EXPECT_EQ(delete_os_password(store, name), true);
    // Planted directly, without hashing; deletion must work even when the stored value is no
    // complete hash.
    store.put_raw(name, "$2b$04$whatever");
    EXPECT_EQ(delete_os_password(store, name), true);
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(StoredPasswords, StoreFailuresCarryTheirTexts)
{
    struct Case {
        SecretError error;
        const char* text;
    } cases[] = {
        { { SecretError::Kind::Unreachable, "no session bus" }, "Couldn't access platform secure storage: no session bus" },
        { { SecretError::Kind::Failure, "the collection is locked" }, "Platform secure storage failure: the collection is locked" },
    };
    for (const auto& c : cases) {
        // The failure stays in force for the three calls below, until it is replaced or reset with
        // nullopt.
        store.fail_with(c.error);
        EXPECT_EQ(get_stored_os_password(store, name).error().message, c.text);
        EXPECT_EQ(delete_os_password(store, name).error().message, c.text);
        EXPECT_EQ(verify_os_password(store, name, "x", record).error().message, c.text);
    }
    store.fail_with(std::nullopt);
    // The bytes FF and FE never occur in UTF-8, so reading has to refuse the value.
    store.put_raw(name, "\xFF\xFE");
    EXPECT_EQ(get_stored_os_password(store, name).error().message, "Password cannot be UTF-8 encoded");
    // Covers the loop above too: verifications that fail in the store do not wait.
    EXPECT_TRUE(waits.empty());
}

TEST_F(StoredPasswords, MalformedStoredSecretFailsWithTheVerifierText)
{
    store.put_raw(name, "garbage");
    // The text comes from the bcrypt check and passes through unchanged, without the prefix that
    // store failures get.
    EXPECT_EQ(verify_os_password(store, name, "x", record).error().message, "Invalid hash: garbage");
}

TEST_F(StoredPasswords, NamesWithNulAreRefused)
{
    // 12 counts the NUL, 6 + 1 + 5; without the length the name would end at "screen".
    std::string bad("screen\0other", 12);
    EXPECT_EQ(get_stored_os_password(store, bad).error().message, "Platform secure storage failure: the name holds a NUL character");
    EXPECT_FALSE(store_os_password(store, bad, "x"));
    // The refused name left nothing behind, not even under its part before the NUL.
    EXPECT_EQ(store.size(), 0u);
}
