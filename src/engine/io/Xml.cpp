/*
 * Builds, writes and reads XML records. Writing takes one of two routes with the same layout:
 * NewRecordDocument and the Append functions make pugixml nodes for Serialize, while RecordWriter
 * appends text directly and tracks whether the last start tag is still open. Reading starts at
 * ParseRecord, which leaves references in the text undecoded; Text and AttributeText decode them,
 * and the number readers build on Text. Code that takes a value straight from a node therefore
 * sees "&amp;" as written.
 */
#include "engine/io/Xml.h"

#include <cstring>
#include <sstream>

#include "engine/io/InvariantNumber.h"

namespace qh::Xml {

namespace {

// Appends, because pugixml may hand over one document in several chunks.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Character references are decoded here rather than by pugixml, which writes a referenced
// NUL into its NUL-terminated text and so cuts "a&#0;b" to "a" without a word.
constexpr unsigned kParseFlags = pugi::parse_default & ~pugi::parse_escapes;

// The gap from 0xD800 to 0xDFFF keeps out surrogates, which have no UTF-8 form, so AppendUtf8 is
// not given one.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Puts the high bits in the lead byte and six bits in each following byte. For example 0xE9 takes
// the two-byte branch: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the predefined entities and character references of raw character data. An
// unknown or unterminated reference stays as written, as pugixml leaves it.
std::string DecodeReferences(const char* raw, const char* where) {
  std::string out;
  for (const char* p = raw; *p;) {
    if (*p != '&') {
      out += *p++;
      continue;
    }
    // The nearest semicolon may belong to a later reference. In "a & b &lt;" the first ampersand
    // yields the name " b &lt", which matches nothing, so only that ampersand is copied and the
    // scan still reaches "&lt;".
    const char* semi = std::strchr(p, ';');
    std::string_view ref = semi ? std::string_view(p + 1, static_cast<size_t>(semi - p - 1)) : std::string_view();
    static const std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    bool done = false;
    for (auto& [name, c] : kNamed) {
      if (semi && ref == name) {
        out += c;
        done = true;
      }
    }
    if (!done && semi && ref.size() >= 2 && ref[0] == '#') {
      bool hex = ref[1] == 'x';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      uint64_t c = 0;
      // Eight digits at most keep the value far from overflowing 64 bits; a longer reference stays
      // as written. "&#x41;" has the digits "41", giving 4 * 16 + 1 = 65, the letter A.
      bool ok = !digits.empty() && digits.size() <= 8;
      for (char d : digits) {
        int v = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
        if (v < 0) ok = false;
        c = c * (hex ? 16 : 10) + static_cast<uint64_t>(v < 0 ? 0 : v);
      }
      if (ok) {
        if (c > 0x10FFFF || !IsXmlChar(static_cast<uint32_t>(c)))
          throw XmlFormatError(std::string("<") + where + "> refers to a character XML does not allow: &" +
                               std::string(ref) + ";");
        AppendUtf8(out, static_cast<uint32_t>(c));
        done = true;
      }
    }
    if (done) {
      // Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
      p = semi + 1;
    } else {
      out += *p++;
    }
  }
  return out;
}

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
  // The declaration comes from the node NewRecordDocument adds; the flag only stops pugixml from
  // supplying a default one when the document has none.
  doc.save(w, "", pugi::format_raw | pugi::format_write_bom | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(w.out);
}

pugi::xml_node ParseRecord(pugi::xml_document& doc, std::string_view bytes, const char* rootName,
                           const std::string& source) {
  // load_buffer copies the bytes, so they may go away afterwards. The returned root is only a
  // handle into `doc`, which must outlive it.
  pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), kParseFlags, pugi::encoding_auto);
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
  char text[InvariantNumber::kMaxFormatted + 1];
  text[InvariantNumber::FormatFloat(value, text)] = '\0';
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(text);
}

void AppendText(pugi::xml_node parent, const char* name, std::string_view text) {
  pugi::xml_node e = parent.append_child(name);
  if (!text.empty()) e.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

// Keeps the pointer to the root name for Finish, so the string must outlive the writer. The root's
// start tag stays open, which lets a root without children close as "/>".
RecordWriter::RecordWriter(const char* rootName) : root_(rootName) {
  out_.reserve(4096);
  out_ += "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><";
  out_ += rootName;
  out_ += " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
  startTagOpen_ = true;
}

void RecordWriter::EndStartTag() {
  if (startTagOpen_) out_ += '>';
  startTagOpen_ = false;
}

void RecordWriter::Open(const char* name) {
  EndStartTag();
  out_ += '<';
  out_ += name;
  startTagOpen_ = true;
}

// An open start tag here means nothing was written inside the element. Otherwise the caller must
// pass the name given to the matching Open, as no stack of names is kept.
void RecordWriter::Close(const char* name) {
  if (startTagOpen_) {
    out_ += "/>";
    startTagOpen_ = false;
    return;
  }
  out_ += "</";
  out_ += name;
  out_ += '>';
}

void RecordWriter::Int(const char* name, int64_t value) {
  Open(name);
  // Ends the start tag before the digits; without this they would land inside the tag and Close
  // would add "/>" after them.
  EndStartTag();
  out_ += InvariantNumber::FormatInt(value);
  Close(name);
}

void RecordWriter::Float(const char* name, float value) {
  Open(name);
  EndStartTag();
  char text[InvariantNumber::kMaxFormatted];
  out_.append(text, InvariantNumber::FormatFloat(value, text));
  Close(name);
}

void RecordWriter::Text(const char* name, std::string_view text) {
  Open(name);
  if (!text.empty()) {
    EndStartTag();
    // pugixml's escaping of element text: the markup characters, and control characters
    // other than tab, line feed and carriage return as two-digit references. A NUL ends
    // the text, as it ends the C string pugixml is given.
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u == 0) break;
      if (c == '&')
        out_ += "&amp;";
      else if (c == '<')
        out_ += "&lt;";
      else if (c == '>')
        out_ += "&gt;";
      else if (u < 32 && c != '\t' && c != '\n' && c != '\r') {
        // Character 7 gives the digits 0 and 7, so "&#07;". The array has no terminator, hence the
        // append by size.
        const char ref[] = {'&', '#', static_cast<char>('0' + u / 10), static_cast<char>('0' + u % 10), ';'};
        out_.append(ref, sizeof ref);
      } else {
        out_ += c;
      }
    }
  }
  Close(name);
}

std::string RecordWriter::Finish() {
  Close(root_);
  return std::move(out_);
}

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(c.name(), name) == 0) return c;
  return {};
}

std::string Text(pugi::xml_node element) {
  // Character data can be split over several nodes: "12<![CDATA[3]]>" is joined to "123". CDATA is
  // added undecoded, since references have no meaning there.
  std::string out;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata)
      out += DecodeReferences(c.value(), element.name());
    else if (c.type() == pugi::node_cdata)
      out += c.value();
  }
  return out;
}

std::string AttributeText(pugi::xml_node element, const char* name) {
  // A missing attribute gives an empty string, the same as one present but empty.
  return DecodeReferences(element.attribute(name).value(), element.name());
}

int32_t ReadInt(pugi::xml_node element) {
  int32_t v = 0;
  std::string text = Text(element);
  if (!InvariantNumber::ParseInt(text, v))
    throw XmlFormatError(std::string("<") + element.name() + "> is not an integer: '" + text + "'");
  return v;
}

float ReadFloat(pugi::xml_node element) {
  float v = 0;
  std::string text = Text(element);
  if (!InvariantNumber::ParseFloat(text, v))
    throw XmlFormatError(std::string("<") + element.name() + "> is not a number: '" + text + "'");
  return v;
}

void ReadIntChild(pugi::xml_node parent, const char* name, int32_t& target) {
  // Only absence is tolerated: a malformed child still throws, and `target` then keeps its old
  // value, as the assignment is not reached.
  if (pugi::xml_node c = Child(parent, name)) target = ReadInt(c);
}

void ReadFloatChild(pugi::xml_node parent, const char* name, float& target) {
  if (pugi::xml_node c = Child(parent, name)) target = ReadFloat(c);
}

}  // namespace qh::Xml
