// Gives a target something to compile while it consists of headers alone.
