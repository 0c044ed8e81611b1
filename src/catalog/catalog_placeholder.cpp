// Placeholder so the library has a unit until its first real source lands.
