#pragma once
// The preference file on disk: reading it, keeping a damaged one aside, and replacing it whole.

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

namespace vesk
{

struct PreferenceFileRead {
    enum class Outcome {
        missing, // no file, or one without any content: nothing to keep
        readable, // a JSON object: its values
        damaged, // there are bytes, but not a UTF-8 JSON object; values holds what could still be read
        unopened, // the file is there but could not be opened (held by another program, no permission)
    };
    Outcome outcome = Outcome::missing;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

// Reads the file; an open that fails is tried again a few times after short pauses, since on Windows
// a virus scanner or indexer may hold a file for a moment. A UTF-8 byte-order mark is skipped.
PreferenceFileRead readPreferenceFile(const QString &path);

// Renames the file to "<name>.unreadable-<local date and time>" beside it, so that no write replaces
// it. True when it was renamed or is no longer there.
bool setPreferenceFileAside(const QString &path);

// Writes the file whole: the bytes go to a temporary file that only replaces the old one once complete,
// readable by the owner alone. The folder is made when missing.
bool writePreferenceFile(const QString &folder, const QString &path, const QByteArray &bytes);

} // namespace vesk
