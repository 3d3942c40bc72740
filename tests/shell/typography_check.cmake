# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The French manual page keeps French typography: a no-break space (\~) before « : ; ? ! », inside
# « », after "n°" and between a number and its unit, so that no line breaks there.
#   cmake -DMANPAGE=... -P typography_check.cmake
file(STRINGS ${MANPAGE} lignes ENCODING UTF-8)
set(fautes "")
foreach(ligne IN LISTS lignes)
  if(ligne MATCHES "^\\.\\\\\"")
    continue() # a comment
  endif()
  if(ligne MATCHES "( [:;?!]|^([:;?!]|»)| »|« |«$|n° |n°$|[0-9] (pixels?|nucléotides?|codons?|Mo|Mio|ko|s|ms|mm)( |$|[,.;)]))")
    string(APPEND fautes "\n  ${ligne}")
  endif()
endforeach()
if(fautes)
  message(FATAL_ERROR "breakable space where French typography wants a no-break one (\\~):${fautes}")
endif()
