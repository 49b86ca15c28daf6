// UTF-8 a character at a time, for the checks of titles and captions and for the names quoted
// in messages.
#include "text.h"

namespace {

constexpr long LAST_CODE_POINT = 0x10ffff;
constexpr long SURROGATES_FROM = 0xd800;
constexpr long SURROGATES_TO = 0xe000;

// How many bytes a sequence with this first byte takes; 0 for a byte that starts none.
std::size_t sequence_length(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    return lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
}

}  // namespace

long decode_utf8(const std::string& text, std::size_t i, std::size_t* length)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t count = sequence_length(lead);
    *length = 1;
    if (count == 1) {
        return lead;
    }
    if (count == 0 || i + count > text.size()) {
        return -1;
    }
    long code = lead & (0x7f >> count);
    for (std::size_t k = 1; k < count; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xc0) != 0x80) {
            return -1;
        }
        code = (code << 6) | (c & 0x3f);
    }
    // The shortest form only, and no surrogate: what a UTF-8 reader refuses is refused here.
    const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[count] || code > LAST_CODE_POINT || (code >= SURROGATES_FROM && code < SURROGATES_TO)) {
        return -1;
    }
    *length = count;
    return code;
}

bool is_control_character(long code)
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

bool changes_the_line(long code)
{
    return is_control_character(code) || code == 0x2028 || code == 0x2029 || code == 0x200e || code == 0x200f ||
           (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) || code == 0x061c;
}
