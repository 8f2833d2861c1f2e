package android.content.pm;

import android.content.Intent;
import java.util.List;

/** The part of the phone's package manager the game uses. */
public class PackageManager {
    private final List<String> installed;

    public PackageManager(List<String> installed) { this.installed = installed; }

    public Intent getLaunchIntentForPackage(String pkg) { return installed.contains(pkg) ? new Intent(pkg) : null; }
}
