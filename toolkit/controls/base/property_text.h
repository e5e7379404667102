// PropertyText: a control's common properties as one text of "|key：value" parts (keys and the
// full-width colon in GBK), and the small readers of "key：value" texts.
//
//   |标记_文：<tag>|句柄_整：<host window>|索引_整：<control ID>|左边_整：<left>|顶边_整：<top>
//   |宽度_整：<width>|高度_整：<height>|标题_文：<title>
//
// Numbers are decimal; left and top are relative to the container. Applying a text sets the tag,
// left, top, width, height and title from the parts that name them (the handle and the ID are
// read-only). All searches step over double-byte characters, so a "|" or a colon that is the
// second byte of a GBK character is never taken for a separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// The values of a PropertyText, in its order.
struct PropertyValues {
    std::string tag;
    std::intptr_t hostWindow = 0;
    int controlId = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string title;
};

// The text: prefix (empty but for a control that announced its type name) and the eight parts.
std::string BuildPropertyText(std::string_view prefix, const PropertyValues& values);

// The property a part of an applied text sets: the first of these keys found anywhere in the part.
enum class PropertyKey { Tag, Left, Top, Width, Height, Title };
struct PropertyPart {
    PropertyKey key;
    std::string part;  // the whole part, key included
};
// The parts of text (split at every "|") that name a settable property, in order.
std::vector<PropertyPart> ParsePropertyText(std::string_view text);

// The value of "key：value": the text after the first full-width colon up to the next one (or the
// end); empty when there is no colon.
std::string ValueTextAfterColon(std::string_view text);
// The same value read as a number and truncated toward zero; 0 when it is no number or there is
// no colon.
int ValueNumberAfterColon(std::string_view text);

}  // namespace toolkit
