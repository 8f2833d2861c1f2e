package sdk;

import android.content.pm.PackageManager;

public class GameActivity {
    public final AdProxy proxy = new AdProxy();
    private final PackageManager packages = new PackageManager(StandIn.installed);

    public PackageManager getPackageManager() { return packages; }
}
