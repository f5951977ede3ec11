#pragma once
// What goes wrong while reading or rendering a sound description; the message names the file
// and the field.
#include <stdexcept>

namespace synth {

class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace synth
