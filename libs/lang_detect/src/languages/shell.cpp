// Line patterns that point to shell sessions; kind-23 records describe other
// languages' constructs and count against it.
#include "lang_detect/src/languages/languages.hpp"

namespace corvanta::lang_detect::languages {

namespace {

constexpr PatternSource PATTERNS[] = {
    {13, R"re(^(#|\$|%|>|PS1>|PS2>|~\$|~#|~%|~>)\s*(cp|rm|npm|yarn|pnpm|cargo|node|git|echo|mkdir|mv|cd|ls|pwd|chmod|chown|sudo|grep|awk|sed|curl|wget|tar|zip|unzip|ssh|scp|rsync)\b)re"},
};

}

const LanguageList& shell_list()
{
    static const LanguageList list("shell", PATTERNS);
    return list;
}

}
