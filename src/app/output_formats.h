// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/plot_picture.h"
#include "exports/plot_export_options.h"

namespace traccia {

// One format plot writes: the extension that asks for it (lower case, with its point), the
// name the messages give it, and its writer, which may take the picture's pixels.
struct OutputFormat {
  std::string_view extension;
  std::string_view name;
  bool sound;  // made from the samples, with no picture drawn
  bool (*write)(const std::string& path, const CurveRequest& request, PlotPicture& picture,
                const PlotExportOptions& options, std::string* error);
};

// Every format plot writes, one row each; the first is the one of standard output.
std::span<const OutputFormat> OutputFormats();

// The format of path, from its extension in any case: PNG for a name without an extension
// that is written directly: a descriptor the program has ("-", /dev/stdout, /dev/fd/N) or
// something already there other than a regular file (a device, a FIFO, a folder). Nothing,
// with the reason naming the formats, for an unknown extension or none.
const OutputFormat* FindOutputFormat(const std::string& path, std::string* error);

}  // namespace traccia
