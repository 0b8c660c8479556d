/*
 * Gives access to the per-language pattern lists through functions instead of global objects. The
 * definitions in json.cpp and its neighbours build a list on the first call, so no list depends on
 * the order in which units initialise their statics, and callers share one const object by
 * reference.
 */
#pragma once
// One accessor per language list; each unit in this folder defines one.
#include "lang_detect/src/language_list.hpp"

namespace corvanta::lang_detect::languages {

const LanguageList& c_list();
const LanguageList& cpp_list();
const LanguageList& csharp_list();
const LanguageList& css_list();
const LanguageList& docker_list();
const LanguageList& dart_list();
const LanguageList& go_list();
const LanguageList& html_list();
const LanguageList& java_list();
const LanguageList& javascript_list();
const LanguageList& jsx_list();
const LanguageList& json_list();
const LanguageList& kotlin_list();
const LanguageList& markdown_list();
const LanguageList& php_list();
const LanguageList& python_list();
const LanguageList& regex_list();
const LanguageList& ruby_list();
const LanguageList& rust_list();
const LanguageList& shell_list();
const LanguageList& sql_list();
const LanguageList& swift_list();
const LanguageList& yaml_list();

}
