#!/bin/sh
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the molecule files of assets/molecules/ from the PDB entry 1BNA with hydrogens
# (1bna-h.pdb, made with `obabel 1bna.pdb -O 1bna-h.pdb -h`, each guanine's ring hydrogen then moved
# from N3 to N1, the Watson-Crick tautomer). The hydrogen openbabel puts on a phosphate oxygen is
# left out: in a cell the phosphodiester is ionised (O-).
# Usage: tools/molecules/make_molecules.sh PATH/TO/1bna-h.pdb [OUTPUT_DIR]
set -eu
src=${1:?path to 1bna-h.pdb}
out=${2:-$(dirname "$0")/../../assets/molecules}

# subset NAME HYDROGENS SELECTION...: keeps the ATOM records of the selection and the CONECT bonds
# between them, never a hydrogen on a phosphate oxygen. A selection item is CHAIN:RESIDUE (a whole residue), CHAIN:RESIDUE:ATOM or "all".
subset() {
  name=$1; hydrogens=$2; shift 2
  cmd="tools/molecules/make_molecules.sh 1bna-h.pdb (subset $name, hydrogens $hydrogens: $*)"
  awk -v sel="$*" -v hyd="$hydrogens" -v cmd="$cmd" -v torsion=-120 '
    function dist(a, b) { return sqrt((x[a] - x[b])^2 + (y[a] - y[b])^2 + (z[a] - z[b])^2) }
    BEGIN {
      n = split(sel, items, " ")
      for (i = 1; i <= n; i++) want[items[i]] = 1
      print "REMARK   1 Atoms of PDB entry 1BNA, B-DNA dodecamer d(CGCGAATTCGCG)2 (Drew et al., PNAS 78:2179, 1981; CC0),"
      print "REMARK   1 hydrogens added by openbabel (guanine on N1, phosphates ionised); made by " cmd
    }
    # First reading: the atoms bonded to a phosphate oxygen.
    NR == FNR && /^ATOM/ {
      serial = substr($0, 7, 5) + 0
      atom = substr($0, 13, 4); gsub(/ /, "", atom)
      if (atom ~ /^OP[123]$/) phosphateOxygen[serial] = 1
      next
    }
    NR == FNR && /^CONECT/ {
      from = substr($0, 7, 5) + 0
      for (p = 12; p + 4 <= length($0); p += 5) {
        to = substr($0, p, 5) + 0
        if (from in phosphateOxygen) onPhosphate[to] = 1
        if (to in phosphateOxygen) onPhosphate[from] = 1
      }
      next
    }
    NR == FNR { next }
    /^ATOM/ {
      serial = substr($0, 7, 5) + 0
      if (serial > last) last = serial
      atom = substr($0, 13, 4); gsub(/ /, "", atom)
      element = substr($0, 77, 2); gsub(/ /, "", element)
      name[serial] = atom; elem[serial] = element; record[serial] = $0
      x[serial] = substr($0, 31, 8) + 0; y[serial] = substr($0, 39, 8) + 0; z[serial] = substr($0, 47, 8) + 0
      chain = substr($0, 22, 1); res = substr($0, 23, 4) + 0
      if (element == "H" && (hyd != "yes" || (serial in onPhosphate))) next
      if (("all" in want) || (chain ":" res) in want || (chain ":" res ":" atom) in want) {
        kept[serial] = 1
        print
      }
      next
    }
    /^CONECT/ {
      conect[++nc] = $0
      from = substr($0, 7, 5) + 0
      for (p = 12; p + 4 <= length($0); p += 5) {
        to = substr($0, p, 5) + 0
        if (to) bonded[from, to] = 1
      }
    }
    END {
      # A kept O3'"'"' whose phosphorus (the next nucleotide'"'"'s) is left out is a free 3'"'"' end: with
      # hydrogens, it becomes a hydroxyl. The hydrogen is staggered, gauche to C4'"'"' (torsion
      # H-O3'"'"'-C3'"'"'-C4'"'"' of -60 degrees, that is 120 degrees on from anti), 0.96 A from the
      # oxygen at 108.5 degrees from C3'"'"'; so it does not stand where the next phosphorus was.
      if (hyd == "yes") {
        atoms = last
        for (o = 1; o <= atoms; o++) {
          if (!(o in kept) || name[o] != "O3'"'"'") continue
          c = 0; p = 0; c4 = 0
          for (other in name) {
            if (!((o, other) in bonded) && !((other, o) in bonded)) continue
            if (name[other] == "C3'"'"'" && (other in kept)) c = other
            if (elem[other] == "P" && !(other in kept)) p = other
          }
          if (!c || !p) continue
          for (other in name)
            if (name[other] == "C4'"'"'" && (((c, other) in bonded) || ((other, c) in bonded))) c4 = other
          ux = (x[c] - x[o]) / dist(c, o); uy = (y[c] - y[o]) / dist(c, o); uz = (z[c] - z[o]) / dist(c, o)
          wx = x[c4] - x[c]; wy = y[c4] - y[c]; wz = z[c4] - z[c]
          along = wx * ux + wy * uy + wz * uz
          wx -= along * ux; wy -= along * uy; wz -= along * uz
          wl = sqrt(wx * wx + wy * wy + wz * wz); wx /= -wl; wy /= -wl; wz /= -wl
          # b = u x w completes the frame; the torsion turns w about u.
          bx = uy * wz - uz * wy; by = uz * wx - ux * wz; bz = ux * wy - uy * wx
          pi = 3.14159265358979; angle = 108.5 * pi / 180; turn = torsion * pi / 180
          sx = cos(turn) * wx + sin(turn) * bx; sy = cos(turn) * wy + sin(turn) * by; sz = cos(turn) * wz + sin(turn) * bz
          h = ++last
          hx = x[o] + 0.96 * (cos(angle) * ux + sin(angle) * sx)
          hy = y[o] + 0.96 * (cos(angle) * uy + sin(angle) * sy)
          hz = z[o] + 0.96 * (cos(angle) * uz + sin(angle) * sz)
          line = record[o]
          printf "ATOM  %5d HO3'"'"'%s%8.3f%8.3f%8.3f%s H%s\n", h, substr(line, 17, 14), hx, hy, hz, substr(line, 55, 22), substr(line, 79)
          hydroxyl[o] = h
        }
      }
      for (c = 1; c <= nc; c++) {
        line = conect[c]; from = substr(line, 7, 5) + 0
        if (!(from in kept)) continue
        partners = ""
        for (p = 12; p + 4 <= length(line); p += 5) {
          to = substr(line, p, 5) + 0
          if (to in kept) partners = partners sprintf("%5d", to)
        }
        if ((from in hydroxyl) && !(from in capped)) {
          partners = partners sprintf("%5d", hydroxyl[from])
          capped[from] = 1
        }
        if (partners != "") printf "CONECT%5d%s\n", from, partners
      }
      for (o = 1; o <= atoms; o++) if (o in hydroxyl) printf "CONECT%5d%5d\n", hydroxyl[o], o
      print "END"
    }' "$src" "$src" > "$out/$name.pdb"
}

# Each phosphate keeps its four oxygens: OP1, OP2, its own O5' and the O3' of the nucleotide before
# it, kept alone. A free 3' end is a hydroxyl (see subset).
# Deoxyadenosine monophosphate (dAMP): nucleotide A5 with its phosphate.
subset amp yes "A:5 A:4:O3'"
# The whole duplex, heavy atoms, for the double-helix pictures.
subset helix no all
# Watson-Crick pairs with their sugars and phosphates: A5-T20 and C3-G22.
subset pair_at yes "A:5 A:4:O3' B:20 B:19:O3'"
subset pair_cg yes "A:3 A:2:O3' B:22 B:21:O3'"
# A run of one strand, A5 to C11, heavy atoms: the nucleotides of the translation window's strip.
subset strand_a5_11 no "A:4:O3' A:5 A:6 A:7 A:8 A:9 A:10 A:11"
