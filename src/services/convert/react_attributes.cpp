/*
 * Maps lower-case HTML and SVG attribute names to the spelling React expects. The table is built
 * once from the list of React names, by lowering each to get its key, and is then only read.
 * react_attribute_name looks up a single name, while react_attribute_table hands out the whole
 * map.
 */
#include "services/convert/react_attributes.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace corvanta::convert {

namespace {

// React spellings whose HTML or SVG name is the same word in lower case.
// clang-format off
constexpr std::array<std::string_view, 258> camel_case_names{
    "acceptCharset", "accessKey", "allowFullScreen", "allowTransparency", "autoComplete", "autoFocus", "autoPlay",
    "cellPadding", "cellSpacing", "charSet", "classID", "className", "colSpan", "contentEditable", "contextMenu",
    "crossOrigin", "dateTime", "encType", "formAction", "formEncType", "formMethod", "formNoValidate", "formTarget",
    "frameBorder", "hrefLang", "htmlFor", "httpEquiv", "inputMode", "keyParams", "keyType", "marginHeight",
    "marginWidth", "maxLength", "mediaGroup", "minLength", "noValidate", "radioGroup", "readOnly", "rowSpan",
    "spellCheck", "srcDoc", "srcLang", "srcSet", "tabIndex", "useMap", "accentHeight", "alignmentBaseline",
    "allowReorder", "arabicForm", "attributeName", "attributeType", "autoReverse", "baseFrequency", "baseProfile",
    "baselineShift", "calcMode", "capHeight", "clipPath", "clipPathUnits", "clipRule", "colorInterpolation",
    "colorInterpolationFilters", "colorProfile", "colorRendering", "contentScriptType", "contentStyleType",
    "diffuseConstant", "dominantBaseline", "edgeMode", "enableBackground", "externalResourcesRequired", "fillOpacity",
    "fillRule", "filterRes", "filterUnits", "floodColor", "floodOpacity", "fontFamily", "fontSize", "fontSizeAdjust",
    "fontStretch", "fontStyle", "fontVariant", "fontWeight", "glyphName", "glyphOrientationHorizontal",
    "glyphOrientationVertical", "glyphRef", "gradientTransform", "gradientUnits", "horizAdvX", "horizOriginX",
    "imageRendering", "kernelMatrix", "kernelUnitLength", "keyPoints", "keySplines", "keyTimes", "lengthAdjust",
    "letterSpacing", "lightingColor", "limitingConeAngle", "markerEnd", "markerHeight", "markerMid", "markerStart",
    "markerUnits", "markerWidth", "maskContentUnits", "maskUnits", "numOctaves", "overlinePosition",
    "overlineThickness", "paintOrder", "pathLength", "patternContentUnits", "patternTransform", "patternUnits",
    "pointerEvents", "pointsAtX", "pointsAtY", "pointsAtZ", "preserveAlpha", "preserveAspectRatio", "primitiveUnits",
    "refX", "refY", "renderingIntent", "repeatCount", "repeatDur", "requiredExtensions", "requiredFeatures",
    "shapeRendering", "specularConstant", "specularExponent", "spreadMethod", "startOffset", "stdDeviation",
    "stitchTiles", "stopColor", "stopOpacity", "strikethroughPosition", "strikethroughThickness", "strokeDasharray",
    "strokeDashoffset", "strokeLinecap", "strokeLinejoin", "strokeMiterlimit", "strokeOpacity", "strokeWidth",
    "surfaceScale", "systemLanguage", "tableValues", "targetX", "targetY", "textAnchor", "textDecoration",
    "textLength", "textRendering", "underlinePosition", "underlineThickness", "unicodeBidi", "unicodeRange",
    "unitsPerEm", "vAlphabetic", "vHanging", "vIdeographic", "vMathematical", "vectorEffect", "vertAdvY",
    "vertOriginX", "vertOriginY", "viewBox", "viewTarget", "wordSpacing", "writingMode", "xChannelSelector",
    "xHeight", "xlinkActuate", "xlinkArcrole", "xlinkHref", "xlinkRole", "xlinkShow", "xlinkTitle", "xlinkType",
    "xmlnsXlink", "xmlBase", "xmlLang", "xmlSpace", "yChannelSelector", "zoomAndPan", "onAbort", "onAnimationEnd",
    "onAnimationIteration", "onAnimationStart", "onBlur", "onCanPlay", "onCanPlayThrough", "onChange", "onClick",
    "onCompositionEnd", "onCompositionStart", "onCompositionUpdate", "onContextMenu", "onCopy", "onCut",
    "onDoubleClick", "onDrag", "onDragEnd", "onDragEnter", "onDragExit", "onDragLeave", "onDragOver", "onDragStart",
    "onDrop", "onDurationChange", "onEmptied", "onEncrypted", "onEnded", "onError", "onFocus", "onInput", "onKeyDown",
    "onKeyPress", "onKeyUp", "onLoad", "onLoadedData", "onLoadedMetadata", "onLoadStart", "onMouseDown",
    "onMouseEnter", "onMouseLeave", "onMouseMove", "onMouseOut", "onMouseOver", "onMouseUp", "onPaste", "onPause",
    "onPlay", "onPlaying", "onProgress", "onRateChange", "onScroll", "onSeeked", "onSeeking", "onSelect", "onStalled",
    "onSubmit", "onSuspend", "onTimeUpdate", "onTouchCancel", "onTouchEnd", "onTouchMove", "onTouchStart",
    "onTransitionEnd", "onVolumeChange", "onWaiting", "onWheel",
};
// clang-format on

std::unordered_map<std::string, std::string_view> build_table()
{
    // These two are set by hand because lowering the React name does not lead back to the HTML
    // one: "className" gives the key "classname", not "class".
    std::unordered_map<std::string, std::string_view> table{{"class", "className"}, {"for", "htmlFor"}};
    // For "tabIndex" the key is "tabindex" and the value the spelling from the list. The key is a
    // string of its own, while the value is only a view, which stays valid because it points at a
    // string literal that lives as long as the program.
    for (std::string_view name : camel_case_names) {
        std::string key(name);
        // Taking the character as unsigned char keeps tolower within the range it is defined for.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // emplace leaves an existing entry alone, so a name listed twice would do no harm and the
        // two entries set above cannot be replaced.
        table.emplace(std::move(key), name);
    }
    return table;
}

}

const std::unordered_map<std::string, std::string_view>& react_attribute_table()
{
    // Built on the first call. The language makes this initialisation happen once even when
    // several threads arrive together, and since the map is const afterwards, they can read it
    // without a lock. The returned reference stays good until the program's static objects are
    // destroyed.
    static const auto table = build_table();
    return table;
}

std::optional<std::string_view> react_attribute_name(std::string_view name)
{
    // The match is exact, so callers have to pass the name in lower case: "tabindex" is found, but
    // "tabIndex" is not. The keys consist of letters only, so a name with a hyphen or a colon
    // finds nothing.
    const auto& table = react_attribute_table();
    auto found = table.find(std::string(name));
    // An empty result means that the table has no special spelling for the name, which is the case
    // for "id" or "href". What to do with such a name is left to the caller.
    if (found == table.end())
        return std::nullopt;
    // The view does not refer to the argument or to the temporary key made for the search, so it
    // may be kept after both are gone.
    return found->second;
}

}
