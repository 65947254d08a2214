#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zrl::block_lists {

struct FoundNames {
  // Registrable domains in lower case, and IPv4 addresses in dotted form, each once. Those of URIs and of
  // hosts that begin with "www." come first, then those of other host names; both in the order of the text.
  std::vector<std::string> names;
  bool complete = true;  // false if there were more than `most`
};

// Finds the hosts of URIs ("http://user:password@host:port/", any scheme; IPv4 addresses also in the
// one-number, hexadecimal and octal forms that browsers accept), and host names and addresses outside of
// URIs, including those of mail addresses. Percent-encoding and numeric character references are decoded, so
// the text may be plain or HTML. Internationalised names are found in their ASCII form only, and IPv6
// addresses not at all.
//
// Accepts any bytes, in linear time and with the memory of one copy. `most` bounds the number of names.
FoundNames find_names(std::string_view text, std::size_t most);

}  // namespace zrl::block_lists
