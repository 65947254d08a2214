#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zrl::block_lists {

struct FoundNames {
  // Registrable domains in small letters, and IPv4 addresses in dotted form; each once. Those of URIs
  // and of hosts that begin with "www." come first, then those of other host names; each kind in the
  // order of the text.
  std::vector<std::string> names;
  bool complete = true;  // false if there were more than `most`
};

// Finds the hosts of URIs ("http://user:password@host:port/", any scheme; IPv4 addresses also in the
// one-number, hexadecimal and octal forms that browsers take), and host names and addresses that stand
// free, those of mail addresses included. Percent-encoding and numeric character references are
// resolved, so the text may be plain or HTML. Host names in other scripts are found in their ASCII
// form only, and IPv6 addresses not at all.
//
// Takes any bytes, in a time that grows with their number, and the memory of one copy.
FoundNames find_names(std::string_view text, std::size_t most);

}  // namespace zrl::block_lists
