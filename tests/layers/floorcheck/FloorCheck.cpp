// Linked with every object of one floor and the libraries of the floors it stands on, nothing
// else: it builds only when no object of the floor calls into a floor above it. It never runs.
int main() { return 0; }
