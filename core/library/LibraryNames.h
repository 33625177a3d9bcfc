#pragma once

// Fixed names that only the user data folder and the factory archive use; the names shared with
// the rest of the system are in ParameterIds.
namespace LibraryNames
{
// The per-user data folder below the platform's application-data folder.
constexpr const char* dataFolderName = "Vetra";

// Zip entry names separate folders with a forward slash on every platform.
constexpr const char* archiveSeparator = "/";

constexpr const char* anyName = "*";

// Element and attribute names of the state XML that the preset reader looks for.
constexpr const char* parameterTag = "PARAM";
constexpr const char* parameterIdAttribute = "id";
constexpr const char* parameterValueAttribute = "value";
} // namespace LibraryNames
