"""The project's own local order server: the lab's XML protocol over TLS, for tests and trials."""
