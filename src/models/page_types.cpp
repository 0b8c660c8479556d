#include "models/page_types.hpp"

namespace corvanta::models {

std::string PageTypes::record(const RecordSchemaView& schema)
{
    const bool argument = m_side == Side::Argument;
    Spelled& spelled = argument ? m_arguments : m_results;
    if (!spelled.contains(schema.name)) {
        // Entered before its fields, so a record that names itself ends.
        auto& fields = spelled[schema.name];
        std::vector<PageField> out;
        for (const auto& field : schema.fields)
            out.push_back({ std::string(field.key), field.page_type(*this), field.required });
        fields = std::move(out);
        // An argument record's result form is written too: the page builds
        // its values from the records it reads.
        if (argument) {
            m_side = Side::Result;
            record(schema);
            m_side = Side::Argument;
        }
    }
    return std::string(schema.name) + (argument ? "Input" : "");
}

std::string page_list_of(const std::string& element)
{
    if (element.find(" | ") != std::string::npos || element.find(" & ") != std::string::npos)
        return "(" + element + ")[]";
    return element + "[]";
}

}
