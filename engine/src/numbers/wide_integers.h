// 128-bit integers (a GCC and Clang extension): the exact products of the tie
// decisions and of the survey conversion's fractions.
#pragma once

namespace kestrova {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

}  // namespace kestrova
