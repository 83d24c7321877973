// drevalto -sis SISTEMA -ver VERSAO: brings the system's database up to the
// version with the scripts of <program folder>/Temp/Scripts.
#include "Db.h"
#include "Drevalto.h"
#include "LocalSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

class TfrmPrincipal : public QWidget {
public:
    explicit TfrmPrincipal(TDrevalto& d) : m_d(d)
    {
        setWindowTitle(QStringLiteral("Drevalto"));
        setWindowFlags(Qt::FramelessWindowHint);
        setStyleSheet(QStringLiteral("background: white"));
        auto* lay = new QVBoxLayout(this);
        auto* topo = new QHBoxLayout;
        topo->addWidget(new QLabel(QStringLiteral("Atualizador")), 1);
        auto* fechar = new QPushButton(QStringLiteral("X"));
        fechar->setObjectName(QStringLiteral("sbtnFechar"));
        connect(fechar, &QPushButton::clicked, this, [this] { m_fechado = true; close(); });
        topo->addWidget(fechar);
        lay->addLayout(topo);
        lay->addWidget(new QLabel(QStringLiteral("Data hora de início: ")
                                  + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
        lay->addWidget(new QLabel(d.codigoInformado().isEmpty() ? QStringLiteral("Sistema") : d.sistema().nome));
        lay->addWidget(new QLabel(QStringLiteral("Versão: ") + d.versaoAlvo()));
        lay->addWidget(new QLabel(QStringLiteral("Scripts identificados:")));
        m_lista = new QListWidget;
        m_lista->setObjectName(QStringLiteral("clbScripts"));
        m_lista->setEnabled(false);
        for (const QString& s : d.scripts()) {
            auto* it = new QListWidgetItem(QFileInfo(s).fileName(), m_lista);
            it->setCheckState(Qt::Unchecked);
        }
        lay->addWidget(m_lista);
        m_barra = new QProgressBar;
        m_barra->setMaximum(int(d.scripts().size()));
        m_barra->setValue(0);
        lay->addWidget(m_barra);
        resize(420, 360);
        m_timer.setInterval(100);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { TimerExecTimer(); });
        m_timer.start();
    }
    bool fechado() const { return m_fechado; }

private:
    void TimerExecTimer()
    {
        const int antes = m_d.executados();
        if (antes < m_lista->count()) {
            m_lista->setCurrentRow(antes);
            m_barra->setValue(antes + 1);
            QCoreApplication::processEvents();
        }
        const bool segue = m_d.ExecutaProximoScript();
        for (int i = 0; i < m_d.executados() && i < m_lista->count(); ++i) m_lista->item(i)->setCheckState(Qt::Checked);
        if (segue) m_timer.start();
        else close();
    }
    TDrevalto& m_d;
    QListWidget* m_lista;
    QProgressBar* m_barra;
    QTimer m_timer;
    bool m_fechado = false;
};

int main(int argc, char** argv)
{
    dbPrepareEnvironment(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath());
    QApplication app(argc, argv);
    TDrevalto d(QCoreApplication::applicationDirPath());
    // With a Firebird server, {RESTART_FB} runs the program a local setting
    // names (its arguments separated by spaces, no shell) and waits for it.
    const QStringList reinicia = TConfigLocal::Value(QStringLiteral("programa_reinicia_firebird"))
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!reinicia.isEmpty())
        d.reiniciaServidor = [reinicia](QString& erro) {
            const int r = QProcess::execute(reinicia.first(), reinicia.mid(1));
            if (r != 0) erro = QStringLiteral("Serviço não pode ser manipulado.");
            return r == 0;
        };
    int saida = 0;
    if (!d.Inicia(app.arguments().mid(1), saida)) return saida;
    TfrmPrincipal w(d);
    w.move(w.screen()->geometry().center() - w.rect().center());
    w.show();
    app.exec();
    if (w.fechado() && !d.falhou() && d.executados() < d.scripts().size()) return TDrevalto::SaidaOk;
    return d.falhou() ? TDrevalto::SaidaScript : TDrevalto::SaidaOk;
}
