#pragma once
// The editor's variant of EngineLog: the same lines and writer thread, but the writer opens
// "engine.txt" for appending around every write and closes it after the flush, so the editor and
// other tools can open the file meanwhile.
#include "core/log/EngineLog.h"

namespace stalwyn {

class EngineEditorLog : public EngineLog {
public:
    EngineEditorLog() : EngineLog(LogFileWriter::FileMode::ReopenEachWrite) {}
};

}  // namespace stalwyn
