/*
 * Binds the JSON keys of the scraping records to their members. HttpScraping holds one
 * ScrapingOptions and an optional list of ScrapingRules, and no field names a column.
 */
#include "models/scraping_options.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

// Whether an entry is marked optional follows from the member's type, not from this table:
// return_type is not optional despite its default, the other three are.
CORVANTA_DEFINE_SCHEMA(ScrapingOptions, "ScrapingOptions",
    field<&ScrapingOptions::return_type>("returnType"),
    field<&ScrapingOptions::return_separator>("returnSeparator"),
    field<&ScrapingOptions::return_position>("returnPosition"),
    field<&ScrapingOptions::return_count>("returnCount"))

CORVANTA_DEFINE_SCHEMA(ScrapingRules, "ScrapingRules",
    field<&ScrapingRules::rule_type>("ruleType"),
    field<&ScrapingRules::value>("value"),
    field<&ScrapingRules::replace>("replace"),
    field<&ScrapingRules::filter_text>("filterText"),
    field<&ScrapingRules::return_attribute>("returnAttribute"),
    field<&ScrapingRules::return_attribute_text>("returnAttributeText"),
    field<&ScrapingRules::is_enable>("isEnable"))

CORVANTA_DEFINE_SCHEMA(HttpScraping, "HttpScraping",
    field<&HttpScraping::url>("url"),
    field<&HttpScraping::method>("method"),
    field<&HttpScraping::headers>("headers"),
    field<&HttpScraping::scraping_options>("scrapingOptions"),
    field<&HttpScraping::scraping_rules>("scrapingRules"))

}
