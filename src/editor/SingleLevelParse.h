#pragma once

namespace tessera::asn {
class AsnToXsd;
}

namespace tessera::editor {

// Restore's parse of an entry without its components: the root's name, type, constraint,
// enumeration and comments read from the whole ASN.1 text, and the root template put into
// the XML text. The editable values are read as the window holds them (options included).
void SingleLevelParse(asn::AsnToXsd &engine);

} // namespace tessera::editor
