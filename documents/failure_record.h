#pragma once
// The first failure of a sequence of file or print steps: every step passes
// its status, the first non-zero one is kept with its step's label, the
// later steps still run, and the one failure is shown once at the end.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/ui_text.h"

namespace zym {

class FailureRecord {
public:
    // A new sequence: nothing recorded.
    void clear()
    {
        status_ = 0;
        message_.clear();
        explanation_.clear();
        shown_ = false;
    }
    // Keeps "Erreur " + label (UTF-8, in the interface's language) and the
    // status (taken to 16 bits) when it is the first failure; a zero status
    // is success and changes nothing.
    // explanation, kept with it, says what failed in a person's words (the
    // file and the system's reason).
    void record(std::string_view label, long status, std::string_view explanation = {})
    {
        if (status_ != 0 || int16_t(status) == 0) return;
        status_ = int16_t(status);
        message_ = withArguments(uiTextUtf8("Failure", "Erreur %1"), {label});
        if (message_.size() > 255) message_.resize(255);
        explanation_ = explanation;
    }
    bool failed() const { return status_ != 0; }
    int16_t status() const { return status_; }
    const std::string& message() const { return message_; }
    const std::string& explanation() const { return explanation_; }
    // Whether the failure still has to be shown; true once per failure.
    bool takeUnshown()
    {
        if (status_ == 0 || shown_) return false;
        shown_ = true;
        return true;
    }

private:
    int16_t status_ = 0;
    std::string message_;
    std::string explanation_;
    bool shown_ = false;
};

}  // namespace zym
