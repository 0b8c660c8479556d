/*
 * Holds the cases for the XML, YAML and TOML converters in both directions, together with their
 * failures. Each row pairs a converter with an input and either the complete output or the start
 * of the error, and the fixtures' shared test bodies run it. The one separate test looks for text
 * in the middle of a message, which a failure row cannot express.
 */
#include "converter_cases.hpp"


namespace corvanta::convert {
namespace {

// Attributes become @ keys and text becomes $text, while the root's own name is dropped. Prefixes
// are cut from names, so a:k gives @k, but the declaration xmlns:a keeps its full name. Repeated
// children do not form an array: the second item replaces the first. In the other direction an
// array becomes repeated elements, and a key that is no valid XML name, such as "bad key", becomes
// an item element with a key attribute.
INSTANTIATE_TEST_SUITE_P(Xml, Conversion, ::testing::Values(
    ConversionCase{"attribute_and_child", convert_xml_to_json, R"(<user id="7"><name>Ann</name></user>)",
        "{\n  \"@id\": \"7\",\n  \"name\": {\n    \"$text\": \"Ann\"\n  }\n}"},
    ConversionCase{"last_child_wins", convert_xml_to_json, "<r>\n  <item>a</item>\n  <item>b</item>\n</r>",
        "{\n  \"item\": {\n    \"$text\": \"b\"\n  }\n}"},
    ConversionCase{"empty_root", convert_xml_to_json, "<?xml version=\"1.0\"?><!-- c --><root/>", "{}"},
    ConversionCase{"namespaces_and_cdata", convert_xml_to_json,
        R"(<a:r xmlns:a="urn:x" a:k="v"><a:c><![CDATA[<raw>]]></a:c></a:r>)",
        "{\n  \"@k\": \"v\",\n  \"@xmlns:a\": \"urn:x\",\n  \"c\": {\n    \"$text\": \"<raw>\"\n  }\n}"},
    ConversionCase{"bare_text", convert_xml_to_json, "just text", "\"just text\""},
    ConversionCase{"json_to_xml_shape", convert_json_to_xml,
        R"({"@id":7,"name":"Ann & Bo","tags":["a","b"],"none":null,"mixed":{"$text":"t","@k":"<"},"bad key":1})",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root id=\"7\">\n  <item key=\"bad key\">1</item>\n"
        "  <mixed k=\"&lt;\">t</mixed>\n  <name>Ann &amp; Bo</name>\n  <none/>\n  <tags>a</tags>\n  <tags>b</tags>\n"
        "</root>\n"}));

// Plain scalars follow the YAML 1.2 core schema: 0x1F is 31 and 0o17 is 15, but yes stays a
// string. Infinity has no JSON form and becomes null, and 18446744073709551616 is 2^64, one too
// many for 64 bits, so it becomes a float. JSON to YAML sorts the keys and quotes strings such as
// "123" that would otherwise read back as another type.
INSTANTIATE_TEST_SUITE_P(Yaml, Conversion, ::testing::Values(
    ConversionCase{"keeps_written_order", convert_yaml_to_json, "b: 1\na: 2\n", "{\n  \"b\": 1,\n  \"a\": 2\n}"},
    ConversionCase{"core_schema", convert_yaml_to_json,
        "- ~\n- True\n- 0x1F\n- 0o17\n- -12\n- 1.5e3\n- .inf\n- yes\n- '12'\n- !!str 13\n- 18446744073709551616\n",
        "[\n  null,\n  true,\n  31,\n  15,\n  -12,\n  1500.0,\n  null,\n  \"yes\",\n  \"12\",\n  \"13\",\n"
        "  1.8446744073709552e19\n]"},
    ConversionCase{"aliases_and_number_keys", convert_yaml_to_json, "base: &b {x: 1}\ncopy: *b\n10: ten\n",
        "{\n  \"base\": {\n    \"x\": 1\n  },\n  \"copy\": {\n    \"x\": 1\n  },\n  \"10\": \"ten\"\n}"},
    ConversionCase{"own_tag", convert_yaml_to_json, "v: !point 3\n", "{\n  \"v\": {\n    \"!point\": 3\n  }\n}"},
    ConversionCase{"json_to_yaml_block", convert_json_to_yaml,
        R"({"b":[1,{"y":null,"x":"true"}],"a":{"n":"123","e":[],"o":{}},"s":"a: b","t":"plain text"})",
        "a:\n  e: []\n  n: \"123\"\n  o: {}\nb:\n- 1\n- x: \"true\"\n  y: null\ns: \"a: b\"\nt: plain text\n"},
    ConversionCase{"json_to_yaml_scalar", convert_json_to_yaml, "\"\"", "\"\"\n"},
    ConversionCase{"json_to_yaml_nested_lists", convert_json_to_yaml, "[[1,2],[]]", "- - 1\n  - 2\n- []\n"}));

// Within a table the plain values come before the subtables, because a key written after a header
// would belong to that header. The table deep holds nothing but another table, so only [deep.only]
// is written, while empty needs a header of its own to survive. 18446744073709551615 does not fit
// TOML's signed 64-bit integer and becomes a float.
INSTANTIATE_TEST_SUITE_P(Toml, Conversion, ::testing::Values(
    ConversionCase{"sorted_tables_and_datetime", convert_toml_to_json,
        "b = 1\na = \"x\"\nwhen = 1979-05-27T07:32:00Z\n[t]\nf = 1.5\nok = true\n",
        "{\n  \"a\": \"x\",\n  \"b\": 1,\n  \"t\": {\n    \"f\": 1.5,\n    \"ok\": true\n  },\n"
        "  \"when\": {\n    \"$__toml_private_datetime\": \"1979-05-27T07:32:00Z\"\n  }\n}"},
    ConversionCase{"null_becomes_empty_string", convert_json_to_toml, R"({"a":null})", "a = \"\"\n"},
    ConversionCase{"big_integer_becomes_float", convert_json_to_toml, R"({"n":18446744073709551615})",
        "n = 1.8446744073709552e19\n"},
    ConversionCase{"tables_and_arrays", convert_json_to_toml,
        R"({"title":"x","list":[1,"a",null],"owner":{"name":"Ann","address":{"city":"Oslo"}},)"
        R"("items":[{"id":1},{"id":2,"tags":{"k":"v"}}],"deep":{"only":{"v":1}},"empty":{},"key with space":1})",
        "\"key with space\" = 1\nlist = [1, \"a\", \"\"]\ntitle = \"x\"\n\n[deep.only]\nv = 1\n\n[empty]\n\n"
        "[[items]]\nid = 1\n\n[[items]]\nid = 2\n\n[items.tags]\nk = \"v\"\n\n[owner]\nname = \"Ann\"\n\n"
        "[owner.address]\ncity = \"Oslo\"\n"}));

// A null or a list is a legal YAML key but cannot be a JSON one, so those two rows fail when JSON
// is written, not as invalid YAML.
INSTANTIATE_TEST_SUITE_P(Documents, ConversionFailure, ::testing::Values(
    FailureCase{"xml_mismatch", convert_xml_to_json, "<a><b></a>", "Invalid XML: "},
    FailureCase{"xml_two_roots", convert_xml_to_json, "<a/><b/>", "Invalid XML: more than one root element"},
    FailureCase{"json_xml_invalid", convert_json_to_xml, "{", "Invalid JSON: parse error at line 1"},
    FailureCase{"json_xml_control_character", convert_json_to_xml, R"({"a":"\u0001"})",
        "Failed to serialize to XML: character U+0001"},
    FailureCase{"yaml_null_key", convert_yaml_to_json, "null: 1\n", "Failed to serialize to JSON: "},
    FailureCase{"yaml_mapping_key", convert_yaml_to_json, "? [a]\n: 1\n", "Failed to serialize to JSON: "},
    FailureCase{"yaml_two_documents", convert_yaml_to_json, "a: 1\n---\nb: 2\n", "Invalid YAML: "},
    FailureCase{"yaml_syntax", convert_yaml_to_json, "a: [1\n", "Invalid YAML: "},
    FailureCase{"yaml_duplicate_key", convert_yaml_to_json, "a: 1\na: 2\n", "Invalid YAML: duplicate entry"},
    FailureCase{"json_yaml_invalid", convert_json_to_yaml, "[1,]", "Invalid JSON: "},
    FailureCase{"toml_syntax", convert_toml_to_json, "a = \n", "Invalid TOML: TOML parse error at line 1"},
    FailureCase{"json_toml_array", convert_json_to_toml, "[1,2]", "Failed to serialize to TOML: "},
    FailureCase{"json_toml_invalid", convert_json_to_toml, "{\"a\"}", "Invalid JSON: "}));

TEST(TomlParseError, ShowsTheOffendingLine)
{
    // The first line is valid, so the excerpt must carry the number 2.
    auto result = convert_toml_to_json("ok = 1\nbad = = 2\n");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("2 | bad = = 2"), std::string::npos) << result.error().message;
}

}
}
