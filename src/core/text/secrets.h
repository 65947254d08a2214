#pragma once

#include <string>
#include <string_view>

namespace zrl {

// The text with asterisks in place of the passwords of connection strings and addresses in it, for whatever
// reaches people, a record or a log. Hidden are, first, the password of "scheme://user:password@host", also
// if it has characters that should have been percent-encoded. Second, the value of "password=..." for each
// key that ends in password, passwd, passphrase, pwd, pass, secret or token, in any case and percent-encoded.
// It ends before ";", "&", or the next key with its "=", or with the line; one in quotes or braces with them.
//
// In doubt too much is hidden. The number of asterisks does not depend on the password.
std::string without_secrets(std::string_view text);

}  // namespace zrl
