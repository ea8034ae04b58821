// The wave export dialog (page "waveConfig"), the export worker and the
// result screen (page "success").
//
// The dialog asks for the folder, the file prefix, the minutes per file,
// the number of files and the format (WAV first and preselected), shows a
// live estimate of the files and their size in that format above its form, and on Save
// creates the folder and starts the export on a worker of its own. The
// export outlives the dialog: while it runs the status line tells how many
// of the planned files are written (unless something else has written the
// status line meanwhile); at the end it shows the success or failure text
// and, on success, the result screen listing the folder and every file.
//
// Everything here runs on the UI thread except the export worker, which
// reaches the screen only through the update queue, waiting each time.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/export/export_folder.h"
#include "app/export/wave_input.h"
#include "morse/sndfile/audio_file_format.h"

namespace kivo::app {

// Ctrl-W: prepares the input box text and, when it has a word, opens the
// dialog with `default_folder` and the default prefix. Nothing at all
// happens for a text without a sendable word.
void showWaveModal(const std::string& default_folder);

// The result screen: the folder (resolved and made absolute) and the name
// of every file written; Esc or Enter closes it.
void showSuccessModal(const std::string& folder, const std::vector<std::string>& paths);

// The result screen's text and height (min(files + 10, 22) rows).
std::string SuccessText(const std::string& folder, const std::vector<std::string>& paths);
int SuccessHeight(size_t files);
// One export, as Save starts it.
struct WaveExportJob {
  std::string Text;    // the prepared text
  std::string Folder;  // resolved, already created
  std::string Prefix;
  int64_t WordsPerFile = 1;
  int64_t MaxFiles = 1;
  int64_t PlannedFiles = 0;  // for the progress text
  morse::AudioFileFormat Format = morse::AudioFileFormat::Wav;
  int Jobs = 1;  // files rendered and encoded at once
};

// The jobs the dialog's export runs on: one core fewer than the machine
// has (one left for the screen and the sound), at least one.
int WaveExportJobs();

// Runs `job` on a new thread (returned; Save detaches it): the export, a
// progress text after each file, then the final status and, on success, the
// result screen, each on the UI thread through the update queue.
std::thread StartWaveExport(WaveExportJob job);

}  // namespace kivo::app
