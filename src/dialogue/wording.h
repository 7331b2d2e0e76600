// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <string_view>

// The texts of the dialogue's screens, in code page 437 (0x9F is the letter f with a hook).
// Every blank belongs to the text.
namespace traccia::texts {

constexpr std::string_view kBanner =
    " ITIS \"LUMENTARIO\", CORVASTRO                               Ind. ELETTROTECNICO";
constexpr std::string_view kTitle = "                       TRACCIAMENTO DI FUNZIONI y = \x9F" "(w)";
constexpr std::array<std::string_view, 8> kHelpLines = {
    " Il presente programma permette di tracciare il grafico di una funzione del ti-",
    " po  y = \x9F" "(w).  Per definire l' espressione della funzione si deve usare il ca-",
    " rattere \" w \" come variabile indipendente. Si possono usare, oltre alle opera-",
    " zioni aritmetiche le seguenti funzioni di ovvio significato : ^, sin(), cos(),",
    " tan(), arcsin(), arccos(), arctan(), abs(),sqrt(), sqr(), ln(), exp(), fact(),",
    " cubicrt().  Una volta visualizzato il grafico,  per leggerne i valori spostare",
    " il cursore a croce mediante i tasti --->  e  <--- , per abbandonare il grafico",
    " premere il tasto escape (Esc).",
};

constexpr std::string_view kCurvesQuestion = "Quante funzioni vuoi graficizzare ? (1 o 2) : ";
constexpr std::string_view kExpression1Prompt =
    "Introduci l'espressione 1, usa \"w\" per la variabile indipendente ...";
constexpr std::string_view kExpression2Prompt =
    "Introduci l'espressione 2, usa \"w\" per la variabile indipendente ...";
constexpr std::string_view kExpressionLead = " y = ";
// What the plot is given: its one-curve title begins "y = ", its axes are labelled "w " and "y ".
constexpr std::string_view kPlotTitleLead = "y = ";
constexpr std::string_view kXAxisLabel = "w ";
constexpr std::string_view kYAxisLabel = "y ";
constexpr std::string_view kDomainHeading = "Fornisci estremi del dominio ...";
constexpr std::string_view kLeftPrompt = "sinistra = ";
constexpr std::string_view kRightPrompt = "destra = ";
constexpr std::string_view kChangeDomainQuestion = "Vuoi cambiare gli estremi del dominio ? (S/N) : ";
constexpr std::string_view kContinueQuestion = "Vuoi continuare ? (S/N) : ";

constexpr std::string_view kSampleError1 =
    "Errore nella scrittura della funzione 1 o nel dominio di definizione !!";
constexpr std::string_view kSampleError2 =
    "Errore nella scrittura della funzione 2 o nel dominio di definizione !!";
constexpr std::string_view kWait = "attendi ...";

// The banner must not reach column 80, or the one-row window would scroll it away.
static_assert(kBanner.size() == 79);
static_assert(kTitle.size() == 56);
static_assert(kHelpLines[0].size() == 79 && kHelpLines[1].size() == 79 && kHelpLines[2].size() == 79 &&
              kHelpLines[3].size() == 79 && kHelpLines[4].size() == 79 && kHelpLines[5].size() == 79 &&
              kHelpLines[6].size() == 79 && kHelpLines[7].size() == 31);

}  // namespace traccia::texts
