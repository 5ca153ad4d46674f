#include "engine/io/Xml.h"

#include <cstring>
#include <sstream>

#include "engine/io/InvariantNumber.h"

namespace qh::Xml {

namespace {

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

pugi::xml_node NewRecordDocument(pugi::xml_document& doc, const char* rootName) {
  doc.reset();
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(rootName);
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  return root;
}

std::string Serialize(const pugi::xml_document& doc) {
  StringWriter w;
  doc.save(w, "", pugi::format_raw | pugi::format_write_bom | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(w.out);
}

pugi::xml_node ParseRecord(pugi::xml_document& doc, std::string_view bytes, const char* rootName,
                           const std::string& source) {
  pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r) {
    std::ostringstream msg;
    msg << source << ": not a readable XML document (" << r.description() << " at byte " << r.offset << ")";
    throw XmlFormatError(msg.str());
  }
  pugi::xml_node root = doc.document_element();
  if (!root || std::strcmp(root.name(), rootName) != 0) {
    throw XmlFormatError(source + ": expected a <" + rootName + "> document" +
                         (root ? std::string(", found <") + root.name() + ">" : std::string()));
  }
  return root;
}

void AppendInt(pugi::xml_node parent, const char* name, int64_t value) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(InvariantNumber::FormatInt(value).c_str());
}

void AppendFloat(pugi::xml_node parent, const char* name, float value) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(InvariantNumber::FormatFloat(value).c_str());
}

void AppendText(pugi::xml_node parent, const char* name, std::string_view text) {
  pugi::xml_node e = parent.append_child(name);
  if (!text.empty()) e.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(c.name(), name) == 0) return c;
  return {};
}

int32_t ReadInt(pugi::xml_node element) {
  int32_t v = 0;
  if (!InvariantNumber::ParseInt(element.text().get(), v))
    throw XmlFormatError(std::string("<") + element.name() + "> is not an integer: '" + element.text().get() + "'");
  return v;
}

float ReadFloat(pugi::xml_node element) {
  float v = 0;
  if (!InvariantNumber::ParseFloat(element.text().get(), v))
    throw XmlFormatError(std::string("<") + element.name() + "> is not a number: '" + element.text().get() + "'");
  return v;
}

void ReadIntChild(pugi::xml_node parent, const char* name, int32_t& target) {
  if (pugi::xml_node c = Child(parent, name)) target = ReadInt(c);
}

void ReadFloatChild(pugi::xml_node parent, const char* name, float& target) {
  if (pugi::xml_node c = Child(parent, name)) target = ReadFloat(c);
}

}  // namespace qh::Xml
