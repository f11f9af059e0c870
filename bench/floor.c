/* The floor for a run of echo20: a program that does nothing. */
int main(void)
{
    return 0;
}
