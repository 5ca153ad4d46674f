#pragma once
// Record-to-XML documents over pugixml in the stored files' layout: UTF-8 with a byte-order
// mark, the XML declaration, the whole document on one line, the root element carrying the
// "xsi" and "xsd" namespace declarations. Readers match child elements by name and skip
// what they do not know.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qh {

// A document that is not XML, or not the expected record.
class XmlFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Xml {

// Clears `doc`, adds the declaration and a root element with the namespace declarations.
pugi::xml_node NewRecordDocument(pugi::xml_document& doc, const char* rootName);

// The bytes of the file: BOM, declaration, one line.
std::string Serialize(const pugi::xml_document& doc);

// Parses `bytes` (any encoding pugixml detects; a BOM is optional). `source` names the
// document in the error. Returns the root element, which must be named `rootName`.
pugi::xml_node ParseRecord(pugi::xml_document& doc, std::string_view bytes, const char* rootName,
                           const std::string& source);

void AppendInt(pugi::xml_node parent, const char* name, int64_t value);
void AppendFloat(pugi::xml_node parent, const char* name, float value);
void AppendText(pugi::xml_node parent, const char* name, std::string_view text);

// Writes a record straight as text, byte for byte what Serialize gives for the same nodes
// built with NewRecordDocument and the Append calls: for records saved often, where making
// the nodes would cost more than the writing.
class RecordWriter {
 public:
  explicit RecordWriter(const char* rootName);
  void Open(const char* name);
  void Close(const char* name);  // an element without children closes as <name/>
  void Int(const char* name, int64_t value);
  void Float(const char* name, float value);
  void Text(const char* name, std::string_view text);
  // Closes the root and hands over the bytes.
  std::string Finish();

 private:
  void EndStartTag();
  std::string out_;
  const char* root_;
  bool startTagOpen_ = false;
};

// The first child element with exactly that name, or an empty node.
pugi::xml_node Child(pugi::xml_node parent, const char* name);

// The element's character data with entities and character references decoded;
// XmlFormatError for a reference to a character that XML 1.0 does not allow (such as &#0;).
std::string Text(pugi::xml_node element);
std::string AttributeText(pugi::xml_node element, const char* name);

// The element's text as a number; XmlFormatError naming the element when malformed.
int32_t ReadInt(pugi::xml_node element);
float ReadFloat(pugi::xml_node element);
// Leave `target` unchanged when the child is missing.
void ReadIntChild(pugi::xml_node parent, const char* name, int32_t& target);
void ReadFloatChild(pugi::xml_node parent, const char* name, float& target);

}  // namespace Xml
}  // namespace qh
