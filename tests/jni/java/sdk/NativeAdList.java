package sdk;

import java.util.ArrayList;
import java.util.List;

public final class NativeAdList {
    private final List<String> ads = new ArrayList<>();
    private int cursor;

    public void loadMore() {
        if (StandIn.fill())
            for (int i = ads.size(); i < StandIn.nativeAds.size(); ++i) ads.add(StandIn.nativeAds.get(i));
    }
    public void clean() {
        ads.clear();
        cursor = 0;
    }
    public void sendClick(int index) { StandIn.clicks.add(index); }
    public void sendImpression(int index) { StandIn.impressions.add(index); }
    public int getTotalCount() { return ads.size(); }
    public int getCurrentIndex() { return cursor; }
    public String getCurrentJSON() {
        if (ads.isEmpty()) return "";
        String text = ads.get(cursor);
        cursor = (cursor + 1) % ads.size();
        return text;
    }
    public boolean isPackageExists() { return false; }
}
