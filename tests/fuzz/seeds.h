// The seed maker's parts: each writes its kind of files with Seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes one seed file, OUT/target/name.
void Seed(const std::string& target, const std::string& name,
          const std::vector<std::uint8_t>& bytes);
void Seed(const std::string& target, const std::string& name, const std::string& bytes);

void SeedPictures();
void SeedSounds();
void SeedJournals();
