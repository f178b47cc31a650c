// A loadable module that is not the payment steps' module: it loads, but has no entry to make
// payment steps (as a module of another program or another version would).
extern "C" int jorvSomethingElse()
{
    return 1;
}
