#pragma once

#include "net/media/VxnetEvent.h"
#include "shell/dialogs/PasswordInput.h"
#include "shell/main/TabView.h"
#include "shell/main/TileGrid.h"

namespace melvix::shell {

/// The Live tab. Whenever it reaches the stage it connects to the media server anew and lists the live classes, a
/// further page each time it is pulled past its end; a tap joins one.
class OptMainOnline : public TabView {
public:
    OptMainOnline();

    void cleanList() { _grid.returnToPool(); }
    /// Pulled down from its top: lists the classes from the first page again, connecting anew if need be.
    void updateUp() override;
    void updateDown() override;
    const TileGrid& grid() const { return _grid; }
    /// The tiles follow the content as it moves.
    void update() override { _grid.follow(); }
    void move() override {
        TabView::move();
        _grid.follow();
    }
    /// Another Live tab has taken over the connection: this one no longer listens, and will leave it open.
    void handOver();
    /// Also closes the connection.
    void unsetup() override;

    int min = 0;  ///< pages loaded
    int max = 1;  ///< pages on the server
    int perNumber = 30;
    Ref<OnlineData> targetData;  ///< the class being joined
    bool calling = false;        ///< a request waits for its answer

private:
    void connect();
    void stopListening();
    void receive(net::VxnetEvent& event);
    void connectionChanged(const QString& statusCode);
    void restartList();
    void askForPage();
    void showPage(const QVariantList& reply);
    void select(ClassViewBox& tile);
    void joinWithPassword();
    void join(const Ref<OnlineData>& record, const QString& password);
    void enterClass(const QVariantList& reply);

    TileGrid _grid;
    Ref<ClassViewBox> _selected;
    Ref<PasswordInput> _input;
    bool _ownsConnection = true;
    /// A tap that found the connection down, to be joined once it is back.
    struct Join {
        Ref<OnlineData> record;
        QString password;
    };
    std::optional<Join> _joinWhenConnected;
};

}  // namespace melvix::shell
