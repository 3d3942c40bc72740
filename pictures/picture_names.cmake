# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The pictures made at build time, by name: each is the resource :/pictures/NAME@1.png and
# NAME@2.png (pixel ratios 1 and 2). pictures/make_pictures.cpp draws them.
set(genolys_picture_names
  nucleotide helix pairing names
  frame00 frame01 frame02 frame03 frame04 frame05 frame06 frame07 frame08 frame09 frame10 frame11
  ribosome ribosome_apart ribosome_legend nucleotides
  target_a target_t target_g target_c piece_a piece_t piece_g piece_c
  chart)
# The marks the build tool writes beside them, each the resource :/pictures/NAME.rect.
set(genolys_picture_marks helix_frame)
