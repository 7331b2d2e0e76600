// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/output_formats.h"

#include <sys/stat.h>

#include <utility>

#include "dialogue/curves_to_plot.h"
#include "exports/plot_pdf.h"
#include "exports/plot_png.h"
#include "exports/plot_sound.h"
#include "exports/plot_svg.h"
#include "files/output_file.h"

namespace traccia {

namespace {

// A new format is a row here (and its name in -o's value, command_words.cpp, which a test
// holds to this table).
const OutputFormat kOutputFormats[] = {
    {".png", "PNG", false,
     [](const std::string& path, const CurveRequest&, PlotPicture& picture, const PlotExportOptions& options,
        std::string* error) {
       // The frame is used up: its rows are packed in its own pixels.
       return WritePlotPng(path, std::move(picture.image), picture.model, options, error);
     }},
    {".svg", "SVG", false,
     [](const std::string& path, const CurveRequest&, PlotPicture& picture, const PlotExportOptions& options,
        std::string* error) { return WritePlotSvg(path, picture.model, options, error); }},
    {".pdf", "PDF", false,
     [](const std::string& path, const CurveRequest&, PlotPicture& picture, const PlotExportOptions& options,
        std::string* error) { return WritePlotPdf(path, picture.model, options, error); }},
    {".wav", "WAV", true,
     [](const std::string& path, const CurveRequest& request, PlotPicture&, const PlotExportOptions& options,
        std::string* error) { return WritePlotWav(path, CurvesToPlot(request), options.seconds, error); }},
};

// "PNG (.png) and SVG (.svg)", from the table.
std::string FormatList() {
  std::string list;
  const std::size_t count = std::size(kOutputFormats);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " and " : ", ";
    list += std::string(kOutputFormats[i].name) + " (" + std::string(kOutputFormats[i].extension) + ")";
  }
  return list;
}

// The extension of path's last part, lower-cased with its point; empty when it has none (a
// leading point makes a hidden name, not an extension).
std::string Extension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= start) return "";
  std::string extension = path.substr(dot);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

// Something already there that is written directly, not replaced by a file of a format.
bool IsExistingNonRegular(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kOutputFormats; }

const OutputFormat* FindOutputFormat(const std::string& path, std::string* error) {
  const std::string extension = Extension(path);
  if (extension.empty() && (NamesOwnDescriptor(path) || IsExistingNonRegular(path))) return &kOutputFormats[0];
  for (const OutputFormat& format : kOutputFormats) {
    if (format.extension == extension) return &format;
  }
  *error = "cannot write " + OutputName(path) + ": " +
           (extension.empty() ? std::string("a name without an extension") : "unknown format '" + extension + "'") +
           "; the formats are " + FormatList();
  return nullptr;
}

}  // namespace traccia
