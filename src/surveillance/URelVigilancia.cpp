/*
 * Builds the common frame of the report windows and turns their filters into pieces of SQL.
 * Derived constructors call the Adiciona methods, which fill one grid from top to bottom through
 * the shared counter linhas. At print time btnImprimirClick calls the derived Imprime, which joins
 * the Condicao fragments into a select and passes it to Emite. Each fragment is either empty or
 * starts with " and", so the caller's select must already have a where clause. A refused date
 * leaves through Abort, which btnImprimirClick absorbs.
 */
#include "URelVigilancia.h"

#include "Abort.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UVigilancia.h"
#include "UPesqEstabelec.h"
#include "URelatorioSelect.h"
#include "fCustomRel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include "UDMGeral.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRelVigilBase::TfrmRelVigilBase(QWidget* parent, const QString& nome, const QString& titulo, const QString& textoImprimir)
    : TfrmCustomBase(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    grpSelecao = new QGroupBox(QStringLiteral("Seleção"), this);
    grpSelecao->setObjectName(QStringLiteral("grpSelecao"));
    grade = new QGridLayout(grpSelecao);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", textoImprimir);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    principal = new QVBoxLayout(this);
    // The selection group goes in first and the button row last. AdicionaRadios relies on the
    // buttons being the last item when it inserts above them.
    principal->addWidget(grpSelecao);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelVigilBase::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRelVigilBase::AdicionaFiltro(RelCadastro::TFiltroLista& f, const char* nomeCheck, const QString& legenda,
                                      const char* nomeEdit, const char* nomeBotao)
{
    // The row counter is shared with AdicionaLinha and AdicionaData, so rows appear in the order
    // of the calls. CriaFiltro must run before the lines below, which use the edit and the button
    // it sets in f.
    RelCadastro::CriaFiltro(grpSelecao, grade, linhas++, f, nomeCheck, legenda, nomeEdit, nomeBotao);
    // The list is announced apart from its check box.
    f.edit->setAccessibleName(Vigilancia::Falado(legenda) + QStringLiteral(" (códigos)"));
    Vigilancia::NomeiaBotoes(legenda, {f.botao});
}

void TfrmRelVigilBase::AdicionaLinha(const QString& legenda, QWidget* campo)
{
    grade->addWidget(rotulo(legenda, campo, grpSelecao), linhas, 0);
    grade->addWidget(campo, linhas++, 1, 1, 2);
}

QComboBox* TfrmRelVigilBase::AdicionaSituacao(const QString& legenda)
{
    cbSituacao = componente<QComboBox>(grpSelecao, "cbSituacao");
    // The order is a contract with CondicaoSituacao, which reads index 1 as active and 2 as
    // inactive. A new item belongs at the end.
    cbSituacao->addItems({QStringLiteral("Todos"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    AdicionaLinha(legenda, cbSituacao);
    return cbSituacao;
}

// Radio buttons win over the combo box when a window has both. Choice 1 gives the first text and 2
// the second; 0, or no selection (-1), adds no condition, and neither does a window without a
// situation control.
QString TfrmRelVigilBase::CondicaoSituacao(const QString& ativo, const QString& inativo) const
{
    if (!cbSituacao && !rgSituacao) return QString();
    switch (rgSituacao ? rgSituacao->checkedId() : cbSituacao->currentIndex()) {
    case 1: return ativo;
    case 2: return inativo;
    default: return QString();
    }
}

void TfrmRelVigilBase::PesquisaAtividade(RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Ramo de Atividade");
    f.sql = QStringLiteral("Select Codigo as Cod, Descr as Nome from AtiEstab order by Descr");
    f.tituloNome = QStringLiteral("Ramo de Atividade");
}

void TfrmRelVigilBase::PesquisaGrupo(RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Grupo de Atividade");
    f.sql = QStringLiteral("Select Cod, Nome from vsgrupoativ order by Nome");
    f.tituloNome = QStringLiteral("Grupo de Atividade");
}

void TfrmRelVigilBase::PesquisaEstabelecimento(RelCadastro::TFiltroLista& f)
{
    // The filter is held by reference and its edit is read only when the search runs, so this may
    // be called before AdicionaFiltro creates the edit. A search that returns no code leaves the
    // typed list as it was.
    f.pesquisa = [this, &f] {
        TfrmPesqEstabelec p(this);
        const QString codigo = p.Pesquisa();
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(f.edit, codigo);
    };
}

bool TfrmRelVigilBase::VigilanciaNova()
{
    // Only an exact upper-case "N" selects the older tables; the fallback "F" and any other text
    // count as the current generation.
    return TFuncaoConfig::LeConfigAux(QStringLiteral("Vigilancia_Nova"), QStringLiteral("F"))
        != QLatin1String("N");
}

void TfrmRelVigilBase::PesquisaTipoVisita(RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Tipo de Visita");
    f.tituloNome = QStringLiteral("Tipo de Visita");
    f.pesquisa = [&f] {
        // The statement is chosen at each search rather than when the window is built, so a
        // changed flag takes effect on the next one.
        f.sql = VigilanciaNova()
            ? QStringLiteral("Select n.Seq as Cod, n.Nome from Tab_Nome n inner join Tab_Tipo t on t.cod = n.tab_tipo_cod "
                             "where n.ativo = 'S' and Upper(t.nome) = 'TIPO_VISITA' order by n.Nome")
            : QStringLiteral("Select Codigo as Cod, Descricao as Nome from TpVisita order by Descricao");
        // The search runs on a copy without this handler, so that it works from the sql just set
        // and cannot come back into this lambda.
        auto copia = f;
        copia.pesquisa = nullptr;
        RelCadastro::Pesquisa(copia);
    };
}

bool TfrmRelVigilBase::Emite(TfrmCustomRel& rel, const QString& sql, const QVariantList& parametros, const QString& semDados,
                             bool registra)
{
    // The rows stream from the select into the layout, none kept in memory.
    return RelatorioSelect::Emite(rel, sql, parametros, windowTitle(), semDados, registra);
}

void TfrmRelVigilBase::btnImprimirClick()
{
    // An abort ends the print quietly, since the user has already been told why. The inner try is
    // needed because TrataErro may itself raise EAbort, and no exception should escape into Qt's
    // event loop.
    try {
        Imprime();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// With "99.999-999" the mask has eight places, so "12345678" becomes "12.345-678", while "1234567"
// or "12A45678" comes back trimmed but unmasked. A null value gives an empty text. The length
// check also keeps at(i) within the text.
QString MascaraDigitos(const QVariant& valor, const QString& mascara)
{
    const QString texto = valor.toString().trimmed();
    if (texto.size() != mascara.count(QLatin1Char('9'))) return texto;
    QString saida;
    qsizetype i = 0;
    for (const QChar c : mascara) {
        if (c == QLatin1Char('9')) {
            if (!texto.at(i).isDigit()) return texto;
            saida += texto.at(i++);
        } else {
            saida += c;
        }
    }
    return saida;
}

void TfrmRelVigilBase::AdicionaData(TFiltroData& f, const char* nomeCheck, const QString& legenda, const char* nomeIni,
                                    const char* nomeFim, const QString& mensagem)
{
    f.mensagem = mensagem;
    f.check = botao<QCheckBox>(grpSelecao, nomeCheck, legenda);
    f.ini = componente<QLineEdit>(grpSelecao, nomeIni);
    f.fim = componente<QLineEdit>(grpSelecao, nomeFim);
    auto* h = new QHBoxLayout;
    for (QLineEdit* e : {f.ini, f.fim}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        // A legend such as "Data:" is announced as "Data inicial" and "Data final", so the two
        // fields can be told apart.
        e->setAccessibleName(QString(legenda).remove(QLatin1Char(':')).trimmed()
                             + (e == f.ini ? QStringLiteral(" inicial") : QStringLiteral(" final")));
    }
    h->addWidget(f.ini);
    h->addWidget(new QLabel(QStringLiteral("a"), grpSelecao));
    h->addWidget(f.fim);
    h->addStretch();
    grade->addWidget(f.check, linhas, 0);
    grade->addLayout(h, linhas++, 1, 1, 2);
    // The lambda copies the filter, hence its pointers, so it does not depend on f staying alive.
    // It has to be created after the three widgets are set.
    const auto pinta = [f] {
        for (QLineEdit* e : {f.ini, f.fim}) {
            e->setReadOnly(!f.check->isChecked());
            e->setFocusPolicy(f.check->isChecked() ? Qt::StrongFocus : Qt::NoFocus);
            e->setStyleSheet(f.check->isChecked() ? QString() : QStringLiteral("background-color: #d4d0c8;"));
        }
    };
    // toggled fires only on a change, so the initial unticked look must be applied by hand.
    pinta();
    connect(f.check, &QCheckBox::toggled, this, [f, pinta](bool marcado) {
        pinta();
        if (marcado) {
            f.ini->setFocus();
            f.ini->selectAll();
        }
    });
}

// Both dates are checked before either is bound, so an abort leaves parametros untouched. The
// values go in as start then end, so the fragment must be placed in the select in the same order
// as its calls.
QString TfrmRelVigilBase::CondicaoData(const TFiltroData& f, const QString& coluna, QVariantList& parametros)
{
    if (!f.check || !f.check->isChecked()) return QString();
    for (QLineEdit* e : {f.ini, f.fim})
        if (!TFuncaoGeral::DataValida(e->text())) {
            TFuncaoGeral::Mensagem(f.mensagem, e);
            Abort();
        }
    parametros << TFuncaoGeral::TextoParaData(f.ini->text()) << TFuncaoGeral::TextoParaData(f.fim->text());
    return QStringLiteral(" and ") + coluna + QStringLiteral(" between ? and ? ");
}

QDate TfrmRelVigilBase::Hoje()
{
    // Falls back to the computer's date when there is no data module or its session date is not
    // valid.
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// Button ids are the positions in itens, so callers can switch on checkedId. The list needs at
// least one item, because button 0 is ticked without a test.
QButtonGroup* TfrmRelVigilBase::AdicionaRadios(const char* nome, const QString& legenda, const QStringList& itens)
{
    auto* g = new QGroupBox(legenda, this);
    g->setObjectName(QLatin1String(nome));
    auto* l = new QHBoxLayout(g);
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), g);
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    // Inserts just above the button row: with two items in the layout the group lands at 1, and
    // the next one at 2, so groups keep the order of the calls.
    principal->insertWidget(principal->count() - 1, g);
    return grupo;
}

QString TfrmRelVigilBase::CondicaoLista(const QLineEdit* edit, const QString& coluna)
{
    const QString lista = TFuncaoGeral::FiltroLista(coluna, edit->text(), false);
    if (lista.trimmed().isEmpty()) return QString();
    // The parentheses hold the list together as one condition, so an "or" inside it cannot loosen
    // the conditions around it.
    return QStringLiteral(" and (") + lista + QStringLiteral(") ");
}
