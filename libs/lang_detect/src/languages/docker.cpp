// Dockerfile instructions: a line that begins with one of the keywords, in
// capitals. There is deliberately no word boundary after the keyword.
#include "lang_detect/src/languages/languages.hpp"

#include <array>

namespace corvanta::lang_detect::languages {

namespace {

constexpr std::array<std::string_view, 20> DOCKER_KEYWORDS = {
    "ADD", "ARG", "AS", "CMD", "COPY", "CROSS_BUILD", "ENTRYPOINT", "ENV", "EXPOSE", "FROM",
    "HEALTHCHECK", "LABEL", "MAINTAINER", "ONBUILD", "RUN", "SHELL", "STOPSIGNAL", "USER", "VOLUME", "WORKDIR",
};

std::string docker_keywords_pattern()
{
    std::string pattern = "^(";
    for (std::size_t i = 0; i < DOCKER_KEYWORDS.size(); ++i) {
        if (i > 0)
            pattern += '|';
        pattern += DOCKER_KEYWORDS[i];
    }
    return pattern + ")";
}

}

const LanguageList& docker_list()
{
    static const std::string text = docker_keywords_pattern();
    static const PatternSource patterns[] = {{13, text}};
    static const LanguageList list("docker", patterns);
    return list;
}

}
