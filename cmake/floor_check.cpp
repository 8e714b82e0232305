// The program a floor is linked into whole, with only the floors it uses: it links when the
// floor needs nothing from any other.
int main() {
  return 0;
}
