/*
 * Ties the members of the form, template and paste option records to their camel-case JSON keys,
 * one field table for each record. Generic code reaches the members through these tables, and
 * nesting follows from the member types: FormTemplateOptions holds a FormOptions, whose list holds
 * FormField records.
 */
#include "models/form_options.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

// The keys are the contract with the JSON, so they must stay when a member is renamed. The entry
// order matters too: write_record_values turns it into array positions.
CORVANTA_DEFINE_SCHEMA(FormField, "FormField",
    field<&FormField::press_keys_after_paste>("pressKeysAfterPaste"),
    field<&FormField::is_press_keys_only>("isPressKeysOnly"),
    field<&FormField::is_delay_only>("isDelayOnly"),
    field<&FormField::value>("value"),
    field<&FormField::is_enable>("isEnable"))

CORVANTA_DEFINE_SCHEMA(FormOptions, "FormOptions",
    field<&FormOptions::fields>("fields"),
    field<&FormOptions::open_url>("openUrl"),
    field<&FormOptions::is_open_url_disabled>("isOpenUrlDisabled"))

CORVANTA_DEFINE_SCHEMA(TemplateOption, "TemplateOption",
    field<&TemplateOption::id>("id"),
    field<&TemplateOption::label>("label"),
    field<&TemplateOption::value>("value"),
    field<&TemplateOption::is_value_masked>("isValueMasked"),
    field<&TemplateOption::select_options>("selectOptions"),
    field<&TemplateOption::is_enable>("isEnable"),
    field<&TemplateOption::is_global>("isGlobal"))

CORVANTA_DEFINE_SCHEMA(FormTemplateOptions, "FormTemplateOptions",
    field<&FormTemplateOptions::form_options>("formOptions"),
    field<&FormTemplateOptions::template_options>("templateOptions"))

CORVANTA_DEFINE_SCHEMA(ItemField, "ItemField",
    field<&ItemField::press_keys_after_paste>("pressKeysAfterPaste"),
    field<&ItemField::no_link_card>("noLinkCard"))

}
