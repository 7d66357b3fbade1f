// Nothing of its own: the target that this file belongs to only builds the
// tests' precompiled headers, which every test target reuses.
