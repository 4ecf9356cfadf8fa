#pragma once

namespace vantrel {

// Marks a search as active for as long as one call of its FormLoad lasts.
class Activation {
public:
    explicit Activation(bool &flag) : flag_(flag) { flag_ = true; }
    ~Activation() { flag_ = false; }
    Activation(const Activation &) = delete;
    Activation &operator=(const Activation &) = delete;

private:
    bool &flag_;
};

} // namespace vantrel
