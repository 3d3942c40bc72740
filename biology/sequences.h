// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Nucleotide sequences: how a typed sequence is cleaned, checked and stored.
// Plain C++ (no Qt), so that any program can use these rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace genolys {

// A strand, an mRNA or any sequence handed from one window to another.
// At most 48 single-byte characters; a longer text keeps its first 48.
// An empty sequence means "not entered yet".
class SeqNucleotides {
public:
    static constexpr std::size_t Capacite = 48;

    SeqNucleotides() = default;
    SeqNucleotides(std::string_view texte) : texte_(texte.substr(0, Capacite)) {}
    SeqNucleotides& operator=(std::string_view texte)
    {
        texte_.assign(texte.substr(0, Capacite));
        return *this;
    }

    const std::string& texte() const { return texte_; }
    std::size_t longueur() const { return texte_.size(); }
    bool vide() const { return texte_.empty(); }

    // Letter i, counted from 1; '\0' when i is not between 1 and the length.
    char lettre(std::size_t i) const
    {
        return (i >= 1 && i <= texte_.size()) ? texte_[i - 1] : '\0';
    }

    bool operator==(const SeqNucleotides&) const = default;
    bool operator==(std::string_view autre) const { return texte_ == autre; }

private:
    std::string texte_;
};

inline constexpr std::string_view LettresADN = "ACGT";
inline constexpr std::string_view LettresARN = "ACGU";

// Removes every space (code 32); every other character is kept, in order.
std::string NettoyerSequence(std::string_view texte);

// A sequence needs at least three codons.
inline constexpr std::size_t LongueurMinimale = 9;
bool LongueurSuffisante(std::string_view texte);

// True when every character of texte is one of lettres (exact comparison,
// so lower-case letters are refused). An empty text passes this check.
bool LettresAcceptees(std::string_view texte, std::string_view lettres);

// Base of the opposite DNA strand: A-T, C-G. Any other character is returned unchanged.
char Complementaire(char base);

// Where a refused sequence goes wrong, as a position counted from 0; npos when nowhere.
inline constexpr std::size_t NullePart = std::string_view::npos;
// The first character that is not one of lettres.
std::size_t PremiereLettreRefusee(std::string_view texte, std::string_view lettres);
// The first letter of the coding strand that does not pair with the template strand's letter at the
// same place; only the places both strands have are compared.
std::size_t PremiereNonComplementaire(std::string_view brinTranscrit, std::string_view brinCodant);
// The first letter of the mRNA that is not the coding strand's letter (U standing for T); only the
// places both have are compared.
std::size_t PremiereDifferenceARNm(std::string_view brinCodant, std::string_view arnm);

inline constexpr std::string_view MessageLongueur = "Au moins 9 nucléotides !";
inline constexpr std::string_view MessageLettresADN = "Seuls les nucléotides A, T, C et G sont acceptés";
inline constexpr std::string_view MessageLettresARN = "Seuls les nucléotides A, U, C et G sont acceptés";

enum class Verdict { Accepte, TropCourt, LettresRefusees };

// Applies the length check, then the letter check, to a cleaned sequence:
// a short text is reported as too short even when its letters are also wrong.
Verdict VerifierSequence(std::string_view nettoyee, std::string_view lettres);

} // namespace genolys
