// Two runs of the game saving at the same moment, as two real processes in
// a forced order: the first stops just before it replaces a file, the
// second then runs until it ends or has to wait for a lock, and only then
// does the first go on. Without a lock the second's save comes between the
// first's read and its write; with one, the second waits for the first.
#pragma once

#include <functional>
#include <string>

// first and second each run in a child process of their own (forked from
// the test, with its workspace). pausedAt: the end of the path the first
// stops before replacing ("/records"). True when the first stopped there
// and both children ended normally.
bool RunTwoSavesAtOnce(const std::function<void()>& first, const std::string& pausedAt,
                       const std::function<void()>& second);
