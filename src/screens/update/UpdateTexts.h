#pragma once
// The update screen's steps and what each shows: titles, bodies, the download caption with its
// percentage, which buttons are offered, and the sentence a failure is shown as.

#include <QString>
#include <exception>
#include <optional>

namespace vesk::ui::update
{

enum class Step { Downloading, Installing, Failed, Manual };

// The buttons on offer, in screen order.
struct Buttons {
    bool tryAgain = false;
    bool downloadUpdate = false;
    bool downloadManually = false;
    bool later = false;
    bool close = false;

    friend bool operator==(const Buttons &, const Buttons &) = default;
};

QString title(Step step, bool force);
// The release text (or the stock sentence when there is none), the installing note, or the failure.
QString body(Step step, const QString &description, const QString &error);
// The share downloaded as a whole percentage from 0 to 100, halves rounded away from zero; nothing
// while the size is not known.
std::optional<int> percent(std::optional<double> progress);
// "Downloading…", "Downloading… 42%" or "Starting the installer…"; empty in the other steps.
QString caption(Step step, std::optional<double> progress);
// A required update offers no way past the screen: no "Later", only "Close" once it is stuck.
Buttons buttons(Step step, bool force);
// The sentence for the user: connection problems as one sentence, the download's own sentences as
// they are, anything else by its text without a leading "…Exception:".
QString failureText(std::exception_ptr failure);
// "You have version 1.3.0 (build 4)."
QString versionLine();

} // namespace vesk::ui::update
