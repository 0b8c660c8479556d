/*
 * Pins down the bcrypt functions: the format of new hashes, the versions accepted when verifying,
 * and the error text for bad input. Verification has three outcomes, true, false for a wrong
 * password, and an error for a hash or password it refuses, and the tests keep the last two apart.
 * Most hashes made here use cost 4 to stay quick, while the first test uses the default cost.
 */
#include "services/protection/password_hash.hpp"

#include <gtest/gtest.h>

using namespace corvanta::protection;

namespace {

// As long as a bcrypt salt and hash together, 22 + 31 characters, and C is in the bcrypt alphabet;
// cases built on it fail for the part before or after it.
const std::string salt_and_hash(53, 'C');

}

TEST(PasswordHash, HashesAreFreshlySaltedAndVerify)
{
    auto first = bcrypt_hash_password("correct horse");
    auto second = bcrypt_hash_password("correct horse");
    ASSERT_TRUE(first && second);
    // 7 characters of prefix and cost plus 53 of salt and hash.
    EXPECT_EQ(first->size(), 60u);
    EXPECT_EQ(first->substr(0, 7), "$2b$12$");
    // The same password gives different text because the salt is new, so hashes can't be compared
    // directly and need bcrypt_verify_password.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(bcrypt_verify_password("correct horse", *first), true);
    EXPECT_EQ(bcrypt_verify_password("correct horse", *second), true);
    EXPECT_EQ(bcrypt_verify_password("correct horsf", *first), false);
}

TEST(PasswordHash, VerifiesStandardHashesOfEveryAcceptedVersion)
{
    // The published "U*U" vector at cost 5; ASCII passwords hash alike in every version.
    for (const char* version : { "2a", "2b", "2x", "2y" }) {
        std::string hash = std::string("$") + version + "$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
        EXPECT_EQ(bcrypt_verify_password("U*U", hash), true) << version;
        EXPECT_EQ(bcrypt_verify_password("U*V", hash), false) << version;
    }
}

TEST(PasswordHash, OnlyTheFirst72BytesCount)
{
    std::string long_password(72, 'a');
    auto hash = bcrypt_hash_password(long_password + "tail one", 4);
    ASSERT_TRUE(hash);
    EXPECT_EQ(bcrypt_verify_password(long_password + "another tail", *hash), true);
    // 600 bytes share the first 72 with the hashed password and match; 71 bytes fall short of the
    // limit and do not.
    EXPECT_EQ(bcrypt_verify_password(std::string(600, 'a'), *hash), true);
    EXPECT_EQ(bcrypt_verify_password(std::string(71, 'a'), *hash), false);
}

TEST(PasswordHash, MalformedHashesAreRefusedWithTheirTexts)
{
    // The expected texts show which check refuses a hash: wrong shape, then version, then cost. A
    // cost of -4 is refused as text, while 03 parses and is reported as the number 3. The last
    // case has the right length but ends in a character outside the bcrypt alphabet.
    struct Case {
        std::string hash, error;
    } cases[] = {
        { "", "Invalid hash: " },
        { "$2b$12$", "Invalid hash: $2b$12$" },
        { "$2b$12$short", "Invalid hash: $2b$12$short" },
        { "$2b$12$" + salt_and_hash + "$more", "Invalid hash: $2b$12$" + salt_and_hash + "$more" },
        { "$2c$12$" + salt_and_hash, "Invalid Prefix: 2c" },
        { "$2b$xx$" + salt_and_hash, "Invalid Cost: xx" },
        { "$2b$-4$" + salt_and_hash, "Invalid Cost: -4" },
        { "$2b$03$" + salt_and_hash, "Cost needs to be between 4 and 31, got 3" },
        { "$2b$32$" + salt_and_hash, "Cost needs to be between 4 and 31, got 32" },
        { "$2b$04$" + std::string(52, 'C') + "!", "Invalid hash: $2b$04$" + std::string(52, 'C') + "!" },
    };
    for (const auto& c : cases) {
        auto verified = bcrypt_verify_password("secret", c.hash);
        ASSERT_FALSE(verified) << c.hash;
        EXPECT_EQ(verified.error().message, c.error);
    }
}

TEST(PasswordHash, PasswordsWithNulAreRefused)
{
    // The explicit length 7 keeps the bytes after the NUL; without it the string would end at abc.
    std::string with_nul("abc\0def", 7);
    EXPECT_EQ(bcrypt_hash_password(with_nul, 4).error().message, "Password cannot contain a NUL character");
    // Hashing plain abc shows that the longer password is refused rather than cut at the NUL and
    // accepted.
    auto hash = bcrypt_hash_password("abc", 4);
    ASSERT_TRUE(hash);
    EXPECT_EQ(bcrypt_verify_password(with_nul, *hash).error().message, "Password cannot contain a NUL character");
}
