#pragma once
// The fuzz targets linked into the test suite, by name, so that the suite can
// replay each target's seed corpus without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// Registers a target under its name (the name of its corpus folder).
bool registerFuzzTarget(const char* name, FuzzEntry entry);

// Every registered target, ordered by name.
const std::map<std::string, FuzzEntry>& fuzzTargets();
