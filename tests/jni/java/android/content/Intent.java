package android.content;

public class Intent {
    private final String pkg;

    public Intent(String pkg) { this.pkg = pkg; }
    public String getPackage() { return pkg; }
}
