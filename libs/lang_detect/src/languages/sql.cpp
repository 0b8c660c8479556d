// Line patterns that point to SQL; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

// The VALUES records differ only in what they ask for after the keyword, so a usual insert matches
// all of them: `INSERT INTO t VALUES (1, 2);` gets 2 for INSERT INTO and 2 from each of the three
// VALUES records, 8 in all. Column types with a length, such as `VARCHAR(255)`, are worth 3. The
// kind-23 records at the end match Lua assignments and module loading.
constexpr PatternSource PATTERNS[] = {
    {13, R"re(DELETE FROM \w+ WHERE \w+ = ('[^']+'|"[^"]+"|\w+);)re"},
    {13, R"re(CREATE (TABLE|DATABASE))re"},
    {13, R"re(DROP (TABLE|DATABASE))re"},
    {13, R"re(SHOW DATABASES)re"},
    {13, R"re(INSERT INTO)re"},
    {13, R"re((SELECT|SELECT DISTINCT)\s)re"},
    {13, R"re(INNER JOIN)re"},
    {13, R"re((GROUP|ORDER) BY)re"},
    {13, R"re((END;|COMMIT;))re"},
    {13, R"re(UPDATE\s+\w+\sSET)re"},
    {13, R"re(VALUES+(\s+\(\w|\(\w))re"},
    {13, R"re(VALUES \((?:[^)]+\s*,\s*)*[^)]+\))re"},
    {13, R"re(VALUES\s*\()re"},
    {0, R"re(--\s\w)re"},
    {6, R"re((VARCHAR|CHAR|BINARY|VARBINARY|BLOB|TEXT)\([0-9]+\))re"},
    {6, R"re((BIT|TINYINT|SMALLINT|MEDIUMINT|INT|INTEGER|BIGINT|DOUBLE)\([0-9]+\))re"},
    {6, R"re((TINYBLOB|TINYTEXT|MEDIUMTEXT|MEDIUMBLOB|LONGTEXT|LONGBLOB))re"},
    {6, R"re((BOOLEAN|BOOL|DATE|YEAR))re"},
    {19, R"re((EXP|SUM|SQRT|MIN|MAX))re"},
    {23, R"re(local\s(function|\w+)?\s=\s)re"},
    {23, R"re((require|dofile)\((.*)\))re"},
};

}

const LanguageList& sql_list()
{
    static const LanguageList list("sql", PATTERNS);
    return list;
}

}
