// Placeholder until this stage has sources of its own; remove it then.
