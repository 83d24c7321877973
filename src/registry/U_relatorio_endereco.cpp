/*
 * Lets the user choose one of five address tables and prints its codes and names, optionally
 * limited to a list of codes. A tag from 1 to 5 ties together a radio button, its edit, its search
 * button and its entry in Listas; radios() and edits() follow the same order, so a new list has to
 * be added at the same position in all of them. Choosing a radio enables only its edit, which the
 * searches fill and bt_okClick reads. bt_okClick then builds the statement and gives it to a
 * Tfrm_rel_endereco made for that print.
 */
#include "U_relatorio_endereco.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "U_rel_endereco.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(Tfrm_relatorio_endereco);

namespace {

// Title, statement and filter column of each list, by the radio button's tag.
struct TListaEndereco {
    const char* titulo;
    // Each select names its columns cod and nome, so one layout can print any of the tables. There
    // is no WHERE or ORDER BY yet; bt_okClick appends them.
    const char* sql;
    // The real column name, because a WHERE clause can't rely on the alias cod given in the select
    // list.
    const char* coluna;
};
// Indexed by tag - 1, so the order here must match the rows built in the constructor: tag 3 is
// Municipio.
const TListaEndereco Listas[] = {
    {"Logradouro", "SELECT codi_ruas as cod, nome_ruas as nome FROM ruas ", "codi_ruas"},
    {"Bairro", "SELECT codi_bairros as cod, nome_bairros as nome FROM bairros ", "codi_bairros"},
    {"Municipio", "SELECT codi_cidades as cod, nome_cidades as nome FROM cidades ", "codi_cidades"},
    {"Estado", "SELECT codi_uefe as cod, nome_uefe as nome FROM uefe ", "codi_uefe"},
    {"País", "SELECT codi_pais as cod, nome_pais as nome FROM paises ", "codi_pais"},
};

// Gives 0 for a null object or one without the property, since an invalid QVariant converts to 0.
// No row uses that tag.
int tagDe(const QObject* o) { return o ? o->property("Tag").toInt() : 0; }

} // namespace

Tfrm_relatorio_endereco::Tfrm_relatorio_endereco(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_endereco"));
    setWindowTitle(QStringLiteral("Relatório de Endereço"));

    gbSelecao = componente<QGroupBox>(this, "gbSelecao");
    gbSelecao->setTitle(QStringLiteral("  Seleção  "));
    auto* grade = new QGridLayout(gbSelecao);
    // The first three fields are references to the window's member pointers, so the loop below
    // assigns the members themselves while it creates the widgets.
    struct Linha {
        QRadioButton*& radio;
        QLineEdit*& edit;
        QToolButton*& pesquisa;
        const char* nomeRadio;
        const char* texto;
        const char* nomeEdit;
        const char* nomePesquisa;
    };
    const Linha linhas[] = {
        {rd_logradouro, edt_logradouro, spbtnPesqLogr, "rd_logradouro", "Logradouros:", "edt_logradouro", "spbtnPesqLogr"},
        {rd_bairro, edt_bairro, spbtnPesqBairro, "rd_bairro", "Bairros:", "edt_bairro", "spbtnPesqBairro"},
        {rd_municipio, edt_municipio, spbtnPesqCidade, "rd_municipio", "Municípios:", "edt_municipio", "spbtnPesqCidade"},
        {rd_estado, edt_estado, spbtnPesqEstado, "rd_estado", "Estados:", "edt_estado", "spbtnPesqEstado"},
        {rd_pais, edt_pais, spbtnPesqPais, "rd_pais", "Países:", "edt_pais", "spbtnPesqPais"},
    };
    // Starts at 1 to keep 0 free for "no tag"; the grid row is therefore tag - 1.
    int tag = 1;
    for (const Linha& l : linhas) {
        l.radio = botao<QRadioButton>(gbSelecao, l.nomeRadio, QString::fromUtf8(l.texto));
        l.edit = componente<QLineEdit>(gbSelecao, l.nomeEdit);
        // The radio button stands where a label would, so its text is also given to the edit as
        // the name that screen readers announce.
        l.edit->setAccessibleName(QString::fromUtf8(l.texto));
        l.pesquisa = botao<QToolButton>(gbSelecao, l.nomePesquisa, QStringLiteral("..."));
        // A click on the search button leaves the focus in the edit, and Tab skips the button.
        l.pesquisa->setFocusPolicy(Qt::NoFocus);
        for (QObject* o : std::initializer_list<QObject*>{l.radio, l.edit, l.pesquisa}) o->setProperty("Tag", tag);
        grade->addWidget(l.radio, tag - 1, 0);
        grade->addWidget(l.edit, tag - 1, 1);
        grade->addWidget(l.pesquisa, tag - 1, 2);
        ++tag;
    }
    grade->setColumnStretch(1, 1);

    gbOpcoes = componente<QGroupBox>(this, "gbOpcoes");
    gbOpcoes->setTitle(QStringLiteral("  Opções  "));
    ck_avancar = botao<QCheckBox>(gbOpcoes, "ck_avancar", QStringLiteral("Avançar Página"));
    (new QVBoxLayout(gbOpcoes))->addWidget(ck_avancar);
    rgOrdem = componente<QGroupBox>(this, "rgOrdem");
    rgOrdem->setTitle(QStringLiteral("  Ordenar por  "));
    // The group supplies the ids that bt_okClick reads: 0 for Código, 1 for Nome.
    rgOrdemItens = new QButtonGroup(rgOrdem);
    auto* ordem = new QHBoxLayout(rgOrdem);
    int i = 0;
    for (const QString& texto : {QStringLiteral("Código"), QStringLiteral("Nome")}) {
        auto* r = new QRadioButton(texto, rgOrdem);
        rgOrdemItens->addButton(r, i++);
        ordem->addWidget(r);
    }
    rgOrdemItens->button(0)->setChecked(true);

    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(gbSelecao);
    lay->addWidget(gbOpcoes);
    lay->addWidget(rgOrdem);
    lay->addStretch();
    lay->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));

    rd_logradouro->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to leave only the first
    // edit enabled. It needs the edits and their tags to exist already.
    rd_logradouroClick(rd_logradouro);
    for (QRadioButton* r : radios())
        connect(r, &QRadioButton::clicked, this, [this, r] { rd_logradouroClick(r); });
    for (QLineEdit* e : edits()) e->installEventFilter(this);
    connect(spbtnPesqLogr, &QToolButton::clicked, this, &Tfrm_relatorio_endereco::spbtnPesqLogrClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &Tfrm_relatorio_endereco::spbtnPesqBairroClick);
    connect(spbtnPesqCidade, &QToolButton::clicked, this, &Tfrm_relatorio_endereco::spbtnPesqCidadeClick);
    connect(spbtnPesqEstado, &QToolButton::clicked, this, &Tfrm_relatorio_endereco::spbtnPesqEstadoClick);
    connect(spbtnPesqPais, &QToolButton::clicked, this, &Tfrm_relatorio_endereco::spbtnPesqPaisClick);
    // bt_okClick lets EAbort through, and it has to stop here, before it reaches Qt's event loop.
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, &Tfrm_relatorio_endereco::bt_fecharClick);
}

QList<QRadioButton*> Tfrm_relatorio_endereco::radios() const
{
    return {rd_logradouro, rd_bairro, rd_municipio, rd_estado, rd_pais};
}

// In tag order: bt_okClick takes the edit at tag - 1, and pesquisaPadrao finds the following one
// by index.
QList<QLineEdit*> Tfrm_relatorio_endereco::edits() const
{
    return {edt_logradouro, edt_bairro, edt_municipio, edt_estado, edt_pais};
}

// Falls back to 1 when no radio is checked, so the result is a valid index into Listas once 1 is
// subtracted.
int Tfrm_relatorio_endereco::TagEscolhida() const
{
    for (QRadioButton* r : radios())
        if (r->isChecked()) return tagDe(r);
    return 1;
}

// Routes key presses of the five edits to their handlers, which may alter the key or character
// through the reference. All five share one character handler. A swallowed key returns true and
// never reaches the edit; everything else goes on to the base class.
bool Tfrm_relatorio_endereco::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress && edit && edits().contains(edit)) {
        const bool engolida = RepassaTecla(
            event,
            [&](int& tecla) {
                // The last else can only mean edt_pais, because contains has already limited edit
                // to the five.
                if (edit == edt_logradouro) edt_logradouroKeyDown(tecla);
                else if (edit == edt_bairro) edt_bairroKeyDown(tecla);
                else if (edit == edt_municipio) edt_municipioKeyDown(tecla);
                else if (edit == edt_estado) edt_estadoKeyDown(tecla);
                else edt_paisKeyDown(tecla);
            },
            [this](QChar& c) { edt_logradouroKeyPress(c); });
        if (engolida) return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Serves all five radios. With rd_estado, tag 4, only edt_estado is enabled and the others take
// the button colour. Text typed in a disabled edit stays there but is not used for printing.
void Tfrm_relatorio_endereco::rd_logradouroClick(QRadioButton* Sender)
{
    const int tag = tagDe(Sender);
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        const int t = tagDe(e);
        // Line edits without a tag are not part of the selection and are left as they are.
        if (t <= 0) continue;
        e->setEnabled(t == tag);
        QPalette p = e->palette();
        // The colours come from the window's palette, not from the edit's own, which an earlier
        // call may already have changed.
        p.setColor(QPalette::Base, palette().color(t == tag ? QPalette::Base : QPalette::Button));
        e->setPalette(p);
    }
}

// Restricts typing to what a code list such as "1,3-5" needs. Any other printable character is
// replaced by a null one.
void Tfrm_relatorio_endereco::edt_logradouroKeyPress(QChar& Key)
{
    if (Key.unicode() < 0x20 || Key.unicode() == 0x7F) return;   // Backspace and the other control keys
    if (!(Key.isDigit() || Key == QLatin1Char(',') || Key == QLatin1Char('-'))) Key = QChar();
}

void Tfrm_relatorio_endereco::edt_logradouroKeyDown(int& Key)
{
    // Other keys leave with Key unchanged. The first three edits search on F3, the state and
    // country edits on F2.
    if (Key != Qt::Key_F3) return;
    TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmLogradouro"), spbtnPesqLogr, Key, false);
}

void Tfrm_relatorio_endereco::edt_bairroKeyDown(int& Key)
{
    if (Key != Qt::Key_F3) return;
    TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmBairro"), spbtnPesqBairro, Key, false);
}

void Tfrm_relatorio_endereco::edt_municipioKeyDown(int& Key)
{
    if (Key != Qt::Key_F3) return;
    TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmMunicipio"), spbtnPesqCidade, Key, false);
}

void Tfrm_relatorio_endereco::edt_estadoKeyDown(int& Key)
{
    if (Key != Qt::Key_F2) return;
    // Key is cleared before the search opens, so the caller no longer sees F2.
    Key = 0;
    spbtnPesqEstadoClick();
}

void Tfrm_relatorio_endereco::edt_paisKeyDown(int& Key)
{
    if (Key != Qt::Key_F2) return;
    Key = 0;
    spbtnPesqPaisClick();
}

// ---------------------------------------------------------------- searches

void Tfrm_relatorio_endereco::pesquisaPadrao(const QString& tipo, const QString& botao, QLineEdit* edit)
{
    // Choosing a radio disables the other edits but not their search buttons, so this test is what
    // makes those buttons do nothing.
    if (!edit->isEnabled()) return;
    TPesq_Monta::Pesquisa(tipo, botao, false, edit, nullptr);
    const int i = edits().indexOf(edit);
    // The bound is tested before edits()[i + 1] is read: for the last edit i is 4, 5 < 5 fails,
    // and nullptr is passed instead of reading past the end.
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edit, i + 1 < edits().size() && edits()[i + 1]->isEnabled() ? edits()[i + 1] : nullptr);
}

void Tfrm_relatorio_endereco::spbtnPesqLogrClick()
{
    pesquisaPadrao(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLogr"), edt_logradouro);
}

void Tfrm_relatorio_endereco::spbtnPesqBairroClick()
{
    pesquisaPadrao(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), edt_bairro);
}

void Tfrm_relatorio_endereco::spbtnPesqCidadeClick()
{
    pesquisaPadrao(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqCidade"), edt_municipio);
}

// Search for the tables without a standard search of their own here. The select passed in must
// name its columns Cod and Nome, since the grid columns and the returned key are looked up by
// those names.
void Tfrm_relatorio_endereco::pesquisaGenerica(QLineEdit* edit, const QString& titulo, const QString& coluna,
                                               const QString& sql)
{
    // The same test as in pesquisaPadrao, also reached through F2.
    if (!edit->isEnabled()) return;
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("E"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), coluna, QStringLiteral("E"), 270);
    const QString chave = pesquisa->Pesquisa(titulo, QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit, chave);
}

void Tfrm_relatorio_endereco::spbtnPesqEstadoClick()
{
    pesquisaGenerica(edt_estado, QStringLiteral("Estado"), QStringLiteral("Nome do Estado"),
                     QStringLiteral("Select Codi_Uefe as Cod, Nome_Uefe as Nome from Uefe order by Nome_Uefe"));
}

void Tfrm_relatorio_endereco::spbtnPesqPaisClick()
{
    pesquisaGenerica(edt_pais, QStringLiteral("País"), QStringLiteral("Nome do País"),
                     QStringLiteral("Select Codi_Pais as Cod, Nome_Pais as Nome from Paises order by Nome_Pais"));
}

// ---------------------------------------------------------------- printing

void Tfrm_relatorio_endereco::bt_okClick()
{
    std::unique_ptr<Tfrm_rel_endereco> relatorio;   // freed in every case
    try {
        // 1. The list of codes enters the statement as checked whole numbers.
        const int tag = TagEscolhida();
        // The tag runs from 1 to 5, so the index stays within 0 to 4.
        const TListaEndereco& lista = Listas[tag - 1];
        // The statement grows in steps. For Bairro with "1,3-5" ordered by name, it is the bairros
        // select, then WHERE with the filter on codi_bairros, then "order by 2". Ordering by
        // column position suits all five tables, as the code is column 1 and the name column 2 in
        // each.
        QString sql = QString::fromUtf8(lista.sql);
        // A blank edit adds no WHERE, so the whole table is printed.
        const QString codigos = edits().at(tag - 1)->text();
        if (!codigos.trimmed().isEmpty())
            sql += QStringLiteral(" WHERE ") + TFuncaoGeral::FiltroLista(QString::fromLatin1(lista.coluna), codigos, false);
        // 2.
        relatorio = std::make_unique<Tfrm_rel_endereco>();
        relatorio->qrpRelatorio.Caption = QStringLiteral("Visualização de Impressão");
        relatorio->qrlTitulo->Text = QString::fromUtf8(lista.titulo);
        // The layout is adjusted before EmiteRelatorio runs it, as the bands must be settled by
        // then.
        if (ck_avancar->isChecked()) relatorio->UmRegistroPorPagina();
        // 3.
        sql += QStringLiteral(" order by ") + QString::number(rgOrdemItens->checkedId() == 1 ? 2 : 1);
        // 4-5.
        TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), relatorio->qrpRelatorio, relatorio->sds1);
    } catch (const EAbort&) {
        // The lambda connected to bt_ok absorbs it; an EAbort raised by TrataErro in the handlers
        // below leaves by the same way.
        throw;   // already reported
    } catch (const DbError& e) {
        // DbError hands over its message as it is, while the general case has to decode what()
        // from UTF-8.
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    } catch (const std::exception& e) {
        TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
    }
}

void Tfrm_relatorio_endereco::bt_fecharClick() { fechaJanela(); }
