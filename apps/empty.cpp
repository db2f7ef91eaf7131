// The game library needs at least one source until the game folders fill it.
